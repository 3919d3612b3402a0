#pragma once
// The corner's button: once the intro is over (and a delay) it takes its localised label and
// slides in to its place at the anchors.
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/TextLabel.h"

class ParentInfoButton : public Orvel::Component {
public:
    Orvel::Ref<Orvel::TextLabel> label;
    float showDelay = 0;

    void OnEnable() override;

private:
    Orvel::Routine ShowRoutine();
};
