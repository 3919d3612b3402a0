#pragma once
#include "core/foundation/ISystem.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

// A long-lived owner for routines of objects that may be deactivated while the work goes on.
class RoutineRunner : public Component, public ISystem {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Orvel::Core
