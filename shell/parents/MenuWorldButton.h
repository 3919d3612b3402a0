#pragma once
// A touchable object in the game world (not on a canvas) that runs an action wired in the scene
// when a finger touches it.
#include "core/input/SelectableContent.h"
#include "platform/data/Action.h"

namespace Orvel::Core {

class MenuWorldButton : public SelectableContent {
public:
    Action onClickEvent;

protected:
    void OnTouch() override { onClickEvent.Invoke(); }
};

}  // namespace Orvel::Core
