/*
 * Drives the opening title from creation to self-removal with routines and tweens. OnFirstFrame
 * finds the camera and its rig and starts SequenceRoutine, which awaits TypeRoutine midway; tweens
 * run on their own, so the routine waits out their lengths with Seconds. The skip, the missing
 * camera or end node and the completed camera move all meet in Finish, which hands the camera back
 * and destroys the object. TypeRoutine and the language listener share line_ and typed_, from
 * which the label's text is made.
 */
#include "game/travel/IntroSequence.h"

#include "core/audio/AudioPlayer.h"
#include "core/foundation/IntroState.h"
#include "core/input/InputManager.h"
#include "platform/audio/AudioClipField.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraRig.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/localisation/Localisation.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

using namespace Orvel;
using Orvel::Core::AudioPlayer;
using Orvel::Core::InputManager;

bool IntroSequence::IsActive() { return Core::IntroState::IsTitleActive(); }

// Raised at creation, before the first frame starts the routine, so whoever asks in between
// already sees a title in progress.
void IntroSequence::OnCreate() { Core::IntroState::SetTitleActive(true); }

void IntroSequence::OnFirstFrame() {
    if (Camera* main = Camera::Main()) {
        camera_ = &main->GetTransform();
        rig_ = virtualCamera ? virtualCamera.Get() : main->GetObject().GetComponent<CameraRig>();
    } else {
        Log::Error("IntroSequence on '", GetObject().Name(), "' finds no main camera to hold at the start node");
    }
    // Started even without a camera: the title still plays, and the check before the camera move
    // then goes straight to Finish.
    StartRoutine(SequenceRoutine());
}

void IntroSequence::OnDestroy() {
    // Zero means TypeRoutine has not registered a listener yet, so there is nothing to remove.
    if (World* world = GetObject().GetWorld(); world && languageListener_)
        Localisation::Of(*world).RemoveListener(languageListener_);
    languageListener_ = 0;
    // Taken away before its end (the scene unloaded), the title must not keep the journey waiting
    // nor the camera without its rig.
    if (!finished_) {
        SetRigOn(true);
        Core::IntroState::SetTitleActive(false);
    }
}

void IntroSequence::SetRigOn(bool on) {
    if (CameraRig* rig = rig_.Get()) rig->SetEnabled(on);
}

Routine IntroSequence::SequenceRoutine() {
    World& world = *GetObject().GetWorld();
    TweenManager& tweens = world.GetModule<TweenManager>();

    InputManager::SetIsLocked(true);
    if (TextLabel* l = label.Get()) l->SetText({});
    // The rig goes off before the camera is placed, or it could move the camera away from the
    // start node.
    SetRigOn(false);
    if (Transform* camera = camera_.Get(); camera && cameraStartNode) {
        // Only x and y come from the node; the camera keeps its own z, here and in the later
        // moves.
        const Vec3 at = cameraStartNode->Position();
        camera->SetPosition({at.x, at.y, camera->Position().z});
    }
    if (Core::IntroState::SkipTitle()) {
        Finish();
        co_return;
    }
    // Read before the first slide moves the panel. The height is negated so the panel leaves on
    // the side opposite its entry: one that starts at (0, -800) slides to (0, 0) and later out to
    // (0, 800).
    Vec2 panelEnd{};
    if (RectTransform* panel = content.Get()) panelEnd = {panel->LocalPosition().x, -panel->LocalPosition().y};
    co_await Seconds(kStartWait);

    if (audioIntro) AudioPlayer::Play(audioIntro);
    co_await Seconds(kSoundWait);

    auto slide = [&](Vec2 to, float seconds, EaseType ease) {
        RectTransform* panel = content.Get();
        if (!panel) return;
        // The tween's callbacks hold a Ref, not the raw pointer, because the panel may be
        // destroyed while the tween runs.
        Ref<RectTransform> p(panel);
        tweens
            .Vector(
                *panel, [p] { return p ? Vec3{p->LocalPosition().x, p->LocalPosition().y, 0} : Vec3{}; },
                [p](Vec3 v) {
                    if (RectTransform* r = p.Get()) r->SetLocalPosition({v.x, v.y});
                },
                {to.x, to.y, 0}, seconds)
            .Ease(ease);
    };
    slide({0, 0}, duration, easeType);
    co_await Seconds(duration + kAfterSlideIn);

    co_await StartRoutine(TypeRoutine());
    co_await Seconds(idleDuration);

    if (TextLabel* l = label.Get()) {
        Ref<TextLabel> ref(l);
        // The starting colour is kept once and scaled by 1 - t in all four channels; reading the
        // label's colour at each step would compound the fade. Opaque white is {0.5, 0.5, 0.5,
        // 0.5} at t = 0.5.
        const Color from = l->color;
        tweens
            .Float(
                *l, [] { return 0.0f; },
                [ref, from](float t) {
                    if (TextLabel* lab = ref.Get())
                        lab->color = {from.r * (1 - t), from.g * (1 - t), from.b * (1 - t), from.a * (1 - t)};
                },
                1.0f, kFadeDuration);
    }
    // Counted from the start of the fade, so of this 1 second the fade takes 0.5 and the empty
    // panel stays for the other 0.5.
    co_await Seconds(kAfterFade);

    slide(panelEnd, endDuration, endEaseType);
    co_await Seconds(endDuration);

    Transform* camera = camera_.Get();
    if (!camera || !cameraEndNode) {
        Finish();
        co_return;
    }
    const Vec3 end = cameraEndNode->Position();
    Ref<IntroSequence> self(this);
    // The routine ends here and the tween's completion calls Finish. The Ref covers the object
    // being destroyed during the move.
    tweens.Move(*camera, {end.x, end.y, camera->Position().z}, cameraMoveDuration)
        .Ease(cameraMoveEaseType)
        .OnComplete([self] {
            if (IntroSequence* s = self.Get()) s->Finish();
        });
}

Routine IntroSequence::TypeRoutine() {
    World& world = *GetObject().GetWorld();
    line_.Set(IntroLine::Current(world));
    typed_ = 0;
    Ref<IntroSequence> self(this);
    languageListener_ = Localisation::Of(world).AddListener([self] {
        if (IntroSequence* s = self.Get()) s->FollowLanguage();
    });
    // One character every perCharacterDuration: the whole line takes that times its length.
    // A language chosen meanwhile carries on typing its own line from the same count.
    while (typed_ < line_.Length()) {
        ++typed_;
        ShowTyped();
        co_await Seconds(perCharacterDuration);
    }
    typingOver_ = true;
}

void IntroSequence::FollowLanguage() {
    World* world = GetObject().GetWorld();
    if (!world) return;
    line_.Set(IntroLine::Current(*world));
    // Once typing is over no loop is left to add characters, so a longer translation must be shown
    // whole at once.
    if (typingOver_) typed_ = line_.Length();
    ShowTyped();
}

void IntroSequence::ShowTyped() {
    if (TextLabel* l = label.Get()) l->SetText(std::string(line_.Prefix(typed_)));
}

void IntroSequence::Finish() {
    // Besides stopping a second run, the flag tells OnDestroy that the rig and the title state are
    // already restored.
    if (finished_) return;
    finished_ = true;
    if (Transform* camera = camera_.Get(); camera && cameraEndNode) {
        const Vec3 end = cameraEndNode->Position();
        camera->SetPosition({end.x, end.y, camera->Position().z});
    }
    SetRigOn(true);
    Core::IntroState::SetTitleActive(false);
    if (World* world = GetObject().GetWorld()) world->Destroy(GetObject());
}

ORVEL_REGISTER_COMPONENT(IntroSequence) {
    const NumberRange seconds = NumberRange::From(0, 3600);
    type.Field("content", &IntroSequence::content)
        .Field("label", &IntroSequence::label)
        .Field("easeType", &IntroSequence::easeType)
        .Field("duration", &IntroSequence::duration)
        .Range(seconds)
        .Field("perCharacterDuration", &IntroSequence::perCharacterDuration)
        .Range(NumberRange::From(0, 60))
        .Field("idleDuration", &IntroSequence::idleDuration)
        .Range(seconds)
        .Field("endDuration", &IntroSequence::endDuration)
        .Range(seconds)
        .Field("endEaseType", &IntroSequence::endEaseType)
        .Field("cameraStartNode", &IntroSequence::cameraStartNode)
        .Field("cameraEndNode", &IntroSequence::cameraEndNode)
        .Field("cameraMoveDuration", &IntroSequence::cameraMoveDuration)
        .Range(seconds)
        .Field("cameraMoveEaseType", &IntroSequence::cameraMoveEaseType)
        .Field("audioIntro", &IntroSequence::audioIntro)
        .Field("virtualCamera", &IntroSequence::virtualCamera);
}
