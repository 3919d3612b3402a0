#pragma once
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"

namespace Orvel::Game {

class DestinationManager;

// An on-screen button, shown while a place is ready for play, that brings figures which are out of
// view (or switched off) back to spots near the camera with a puff.
class PlusButton : public Component {
public:
    Ref<Button> button;
    std::vector<Ref<Transform>> nodes;  // where figures reappear

    // The button's click, bound in the scene.
    void Perform();

    void OnFirstFrame() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    Routine BringBackRoutine();
    void SetShown(bool shown);
    bool IsShown() const;

    Ref<DestinationManager> destinations_;
    RoutineHandle bringBack_{};
};

}  // namespace Orvel::Game
