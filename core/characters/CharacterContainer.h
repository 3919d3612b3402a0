#pragma once
#include "core/content/Teleport.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

// Marks a figure's home container and gives its teleport (the one on the same object, if any).
class CharacterContainer : public Component {
public:
    Teleport* teleport() const { return teleport_.Get(); }
    void OnCreate() override;

private:
    Ref<Teleport> teleport_;
};

}  // namespace Orvel::Core
