/*
 * The time is sampled only while the source plays, so the last sample outlives the stop and
 * OnEnable can seek back to it.
 */
#include "core/audio/AudioAutoResume.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void AudioAutoResume::OnCreate() { audio_ = GetObject().GetComponent<AudioSource>(); }

void AudioAutoResume::OnEnable() {
    if (AudioSource* s = audio_.Get()) s->SetTime(time_);
}

void AudioAutoResume::OnUpdate() {
    AudioSource* s = audio_.Get();
    if (s && s->IsPlaying()) time_ = s->GetTime();
}

ORVEL_REGISTER_COMPONENT(AudioAutoResume) {}

}  // namespace Orvel::Core
