#pragma once
// The opening title: with the camera held at a start point it plays the opening sound, slides the
// title panel in, types the dedication line letter by letter, fades the line, slides the panel out
// and moves the camera to the intro place, then gives the camera back to its rig and removes
// itself. While it runs, Core::IntroState::IsTitleActive() is true; the first journey waits for it.
//
// The input lock it takes is not its own to give back: the intro place's ready call releases it,
// as every place's ready call releases the lock of the arrival (the first journey's departure holds
// input locked meanwhile).
#include "platform/audio/AudioClip.h"
#include "platform/data/Asset.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Easing.h"
#include "game/travel/IntroLine.h"

namespace Orvel {
class CameraRig;
class RectTransform;
class TextLabel;
}  // namespace Orvel

class IntroSequence : public Orvel::Component {
public:
    // Waits between the steps that are not a field's, in seconds.
    static constexpr float kStartWait = 0.5f;
    static constexpr float kSoundWait = 1.38f;
    static constexpr float kAfterSlideIn = 0.25f;
    static constexpr float kFadeDuration = 0.5f;
    static constexpr float kAfterFade = 1.0f;

    Orvel::Ref<Orvel::RectTransform> content;
    Orvel::Ref<Orvel::TextLabel> label;
    Orvel::EaseType easeType = Orvel::EaseType::Linear;
    float duration = 1;
    float perCharacterDuration = 0.05f;
    float idleDuration = 1;
    float endDuration = 0.75f;
    Orvel::EaseType endEaseType = Orvel::EaseType::Linear;
    Orvel::Ref<Orvel::Transform> cameraStartNode;
    Orvel::Ref<Orvel::Transform> cameraEndNode;
    float cameraMoveDuration = 1;
    Orvel::EaseType cameraMoveEaseType = Orvel::EaseType::Linear;
    Orvel::Asset<Orvel::AudioClip> audioIntro;
    // The rig that moves the main camera; empty: the one on the main camera's object.
    Orvel::Ref<Orvel::CameraRig> virtualCamera;

    static bool IsActive();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    Orvel::Routine SequenceRoutine();
    Orvel::Routine TypeRoutine();
    // Shows the first n characters of the line in the current language.
    void ShowTyped();
    void FollowLanguage();
    void SetRigOn(bool on);
    // Camera at the end node, rig on, the title over, the object gone.
    void Finish();

    IntroLine line_;
    int typed_ = 0;
    bool typingOver_ = false;
    int languageListener_ = 0;
    bool finished_ = false;
    Orvel::Ref<Orvel::Transform> camera_;
    Orvel::Ref<Orvel::CameraRig> rig_;
};
