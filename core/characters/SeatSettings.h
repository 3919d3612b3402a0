#pragma once
#include <string>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

namespace Orvel {
class Transform;
}

namespace Orvel::Core {

// Moves an object by the offset of the first setting whose filter occurs in a given name.
class SeatSettings : public Component {
public:
    struct Setting {
        std::string filter;
        Vec3 offset{};
    };
    std::vector<Setting> settings;

    // The name is compared in lower case; the move is in world space.
    void Apply(Transform& obj, const std::string& filter) const;
};

}  // namespace Orvel::Core
