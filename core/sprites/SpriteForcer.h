#pragma once
// Sets a resolver's category and label once when enabled, then removes itself.
#include <string>

#include "platform/render/SpriteResolver.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

class SpriteForcer : public Component {
public:
    Ref<SpriteResolver> resolver;
    std::string category;
    std::string label;

    void OnEnable() override;
};

}  // namespace Orvel::Core
