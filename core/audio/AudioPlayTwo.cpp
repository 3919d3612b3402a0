/*
 * Selection changes, through link_, and switch changes, through ChangeState, both end in Play,
 * which puts the matching clip on the one shared source and starts it.
 */
#include "core/audio/AudioPlayTwo.h"

#include "core/audio/SourcePlayback.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipField.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void AudioPlayTwo::OnCreate() {
    audioSource_ = GetObject().GetComponent<AudioSource>();
    if (useSelectable && !content) content = GetObject().GetComponent<SelectableContent>();
    // useSelectable is read only here, at creation; setting it later neither binds nor unbinds.
    if (useSelectable) link_.Bind(content.Get(), *this, &AudioPlayTwo::Play);
}

void AudioPlayTwo::OnDestroy() { link_.Unbind(); }

void AudioPlayTwo::Play(bool on) {
    AudioSource* s = audioSource_.Get();
    if (!s) return;
    // Both clips share one source, so turning off replaces the clip that turning on had set.
    s->SetClip(on ? clipOn : clipOff);
    PlaySource(*s);
}

ORVEL_REGISTER_COMPONENT(AudioPlayTwo) {
    type.Field("useSelectable", &AudioPlayTwo::useSelectable)
        .Field("content", &AudioPlayTwo::content)
        .Field("clipOn", &AudioPlayTwo::clipOn)
        .Field("clipOff", &AudioPlayTwo::clipOff)
        .Operation("Play", &AudioPlayTwo::Play)
        .Operation("ChangeState", &AudioPlayTwo::ChangeState);
}

}  // namespace Orvel::Core
