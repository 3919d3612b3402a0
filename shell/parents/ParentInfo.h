#pragma once
// The parents' corner (a scene service): a double tap on its button opens the gate, and the page
// shows once the gate is passed. The first tap only arms the button, also right after loading.
#include <optional>

#include "core/foundation/ISystem.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class ParentInfo : public Orvel::Component, public Orvel::Core::ISystem {
public:
    float showDoubleTapTime = 1.5f;
    Orvel::Ref<Orvel::SceneObject> content;   // the corner's panel
    Orvel::Ref<Orvel::SceneObject> appInfo;   // the information page
    Orvel::Ref<Orvel::SceneObject> lockObject;  // carries the gate

    // The corner button's click.
    void Show();
    // The corner's close button: the panel goes (the gate and the page with it).
    void Hide();
    // True between the first tap and the end of the double-tap time.
    bool IsArmed() const;

    void OnCreate() override;

private:
    Orvel::Routine ShowRoutine();

    // Seconds since the level loaded at the last tap; none before the first, so that a tap right
    // after loading cannot count as the second of a pair.
    std::optional<double> lastShowTime_;
    Orvel::RoutineHandle showing_;
};
