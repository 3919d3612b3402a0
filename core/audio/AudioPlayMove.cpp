/*
 * Compares the object's position with the last frame's and drives the source from the difference.
 * `triggered_` marks a movement under way: it is set when movement begins and cleared when the
 * sound may end, so the source is started once per movement.
 */
#include "core/audio/AudioPlayMove.h"

#include "core/audio/SourcePlayback.h"
#include "core/input/SelectableContent.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace Orvel::Core {
namespace {

// A squared distance, so no root is needed: it stands for a step of 0.00001 units.
constexpr float kMovedSquared = 1e-10f;

}  // namespace

void AudioPlayMove::OnCreate() {
    audio = OwnSourceUnlessSet(*this, audio.Get());
    content_ = GetObject().GetComponent<SelectableContent>();
    lastPosition_ = GetTransform().Position();
}

void AudioPlayMove::OnLateUpdate() {
    AudioSource* s = audio.Get();
    if (!s) return;
    const Vec3 position = GetTransform().Position();
    const Vec3 step = position - lastPosition_;
    // Stored even while not selected, so movement made in that time does not count as one big step
    // on selection.
    lastPosition_ = position;
    const SelectableContent* content = content_.Get();
    const bool moved = (!content || content->IsSelected()) &&
                       step.x * step.x + step.y * step.y + step.z * step.z >= kMovedSquared;
    if (moved) {
        // Going on moving keeps the sound going: starting it again each frame would stutter.
        if (!triggered_) {
            triggered_ = true;
            startPlayTime_ = Time::TimeSinceSceneLoad();
            if (!s->IsPlaying()) PlaySource(*s);
        }
        return;
    }
    if (!triggered_) return;
    // With a minimum of 2 and a start at 10, standing still has no effect until 12. Moving again
    // before then carries on the same sound with its old start time.
    if (minPlayTime > 0 && Time::TimeSinceSceneLoad() - startPlayTime_ < minPlayTime) return;
    triggered_ = false;
    if (!s->IsPlaying()) return;
    if (pauseOnStop) s->Pause();
    else s->Stop();
}

ORVEL_REGISTER_COMPONENT(AudioPlayMove) {
    type.Field("audio", &AudioPlayMove::audio)
        .Field("pauseOnStop", &AudioPlayMove::pauseOnStop)
        .Field("minPlayTime", &AudioPlayMove::minPlayTime)
        .Range(NumberRange::From(-3600, 3600));
}

}  // namespace Orvel::Core
