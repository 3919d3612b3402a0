#pragma once
#include "platform/scene/Component.h"

namespace Orvel::Core {

// Marks an object that is not wanted in this build: it removes itself (with its children) at creation.
class AndroidAdaptDestroy : public Component {
public:
    void OnCreate() override;
};

}  // namespace Orvel::Core
