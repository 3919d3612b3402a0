#pragma once
// The parental gate: a sum of three one-digit numbers answered on a number pad. A right answer
// deactivates the gate's own object (the corner then shows its page); a wrong one shakes the panel,
// plays the deny sound and clears the answer, keeping the question until the gate is shown again.
#include <optional>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/TextLabel.h"

class ParentInfoLock : public Orvel::Component {
public:
    Orvel::Ref<Orvel::Transform> content;  // the gate's panel, scaled by the shake
    Orvel::Ref<Orvel::TextLabel> questionText;
    Orvel::Ref<Orvel::TextLabel> answerText;
    Orvel::Ref<Orvel::AudioSource> audioDeny;

    // A digit button of the number pad (0 to 9).
    void AddNumber(int number);

    const std::string& CorrectAnswer() const { return correctAnswer_; }
    bool IsInTransition() const { return isInTransition_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void MakeQuestion();
    void ShowAnswer(const std::string& text);
    Orvel::Routine DenyRoutine();

    std::optional<std::string> enteredAnswer_;
    std::string correctAnswer_;
    bool isInTransition_ = false;
    Orvel::TweenHandle shake_{};
};
