#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace Orvel::Core {

// A surface that falling objects pass in front of, optionally only objects with (or without)
// a component of a given type.
class PhysicsFallThrough : public Component {
public:
    std::string filterTypeName;
    bool isAllowed = true;

    bool IsInFilter(const Transform& objectTransform) const;
};

}  // namespace Orvel::Core
