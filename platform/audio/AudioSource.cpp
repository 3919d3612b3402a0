/*
 * Keeps a source's settings and plays them through a voice of the engine's backend. The voice is
 * made on first need by EnsureVoice, which hands it the stored settings; after that each setter
 * stores its value and passes it on while the voice is current. Replacing the backend makes the
 * voice stale, and the next EnsureVoice makes another. Delayed starts wait in the engine, which
 * calls StartScheduled when they are due.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioEngine.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

// Only looks the engine up, so asking or stopping does not make one. EnsureVoice is the place that
// does.
AudioEngine* AudioSource::FindEngine() const {
    World* world = GetObject().GetWorld();
    return world ? world->FindModule<AudioEngine>() : nullptr;
}

// An id counts only with the generation it was made under: the same number on a newer backend
// could be another source's voice.
VoiceId AudioSource::CurrentVoice() const {
    AudioEngine* engine = FindEngine();
    return engine && voice_ && voiceGeneration_ == engine->BackendGeneration() ? voice_ : 0;
}

VoiceId AudioSource::EnsureVoice() {
    if (VoiceId voice = CurrentVoice()) return voice;
    // Voices are given back in the destroyed call, which only created components get.
    if (!IsCreated()) return 0;
    AudioEngine& engine = GetObject().GetWorld()->GetModule<AudioEngine>();
    IAudioBackend& backend = engine.Backend();
    voice_ = backend.CreateVoice(GetObject().Name());
    voiceGeneration_ = engine.BackendGeneration();
    // With no voice given, voice_ stays 0 and the next call that needs a voice tries again.
    if (!voice_) return 0;
    volume_ = std::clamp(volume_, 0.0f, 1.0f);  // data may have set these unchecked
    pitch_ = std::max(pitch_, kMinPitch);
    backend.SetClip(voice_, clip_);
    backend.SetVolume(voice_, volume_);
    backend.SetPitch(voice_, pitch_);
    backend.SetLoop(voice_, loop_);
    if (pan_ != 0) backend.SetPan(voice_, pan_);
    return voice_;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Stored even without a voice, since EnsureVoice passes it on later.
    clip_ = std::move(clip);
    if (VoiceId voice = CurrentVoice()) FindEngine()->Backend().SetClip(voice, clip_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (VoiceId voice = CurrentVoice()) FindEngine()->Backend().SetVolume(voice, volume_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::max(pitch, kMinPitch);
    if (VoiceId voice = CurrentVoice()) FindEngine()->Backend().SetPitch(voice, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (VoiceId voice = CurrentVoice()) FindEngine()->Backend().SetLoop(voice, loop_);
}

void AudioSource::SetPan(float pan) {
    // clamp would let NaN through, so a pan that is not finite becomes centred.
    pan_ = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    if (VoiceId voice = CurrentVoice()) FindEngine()->Backend().SetPan(voice, pan_);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can't play the AudioSource on '", GetObject().Name(), "': it is not active");
        return;
    }
    // Without this, a start still waiting from PlayDelayed would restart the sound when it came
    // due.
    if (AudioEngine* engine = FindEngine()) engine->CancelStart(*this);
    waitingToStart_ = false;
    if (VoiceId voice = EnsureVoice()) FindEngine()->Backend().Play(voice);
}

void AudioSource::PlayDelayed(float seconds) {
    if (seconds <= 0) {
        Play();
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can't play the AudioSource on '", GetObject().Name(), "': it is not active");
        return;
    }
    // Comes before the engine lookup because making the voice also makes the engine if the world
    // has none yet.
    VoiceId voice = EnsureVoice();
    AudioEngine& engine = *FindEngine();
    // Silences what was playing for the length of the wait.
    if (voice) engine.Backend().Stop(voice);
    // Replaces a start already waiting: after PlayDelayed(2) and at once PlayDelayed(5), only the
    // one at 5 seconds remains.
    engine.ScheduleStart(*this, seconds);
    waitingToStart_ = true;
}

// Needs no check for being active, as OnDisable goes through Stop, which cancels the waiting
// start.
void AudioSource::StartScheduled() {
    waitingToStart_ = false;
    if (VoiceId voice = EnsureVoice()) FindEngine()->Backend().Play(voice);
}

void AudioSource::Stop() {
    AudioEngine* engine = FindEngine();
    if (engine && waitingToStart_) engine->CancelStart(*this);
    waitingToStart_ = false;
    if (VoiceId voice = CurrentVoice()) engine->Backend().Stop(voice);
}

void AudioSource::Pause() {
    if (VoiceId voice = CurrentVoice()) FindEngine()->Backend().Pause(voice);
}

void AudioSource::UnPause() {
    if (VoiceId voice = CurrentVoice()) FindEngine()->Backend().Resume(voice);
}

bool AudioSource::IsPlaying() const {
    // A source waiting for its delayed start already counts as playing, though its voice is still
    // stopped.
    if (waitingToStart_) return true;
    VoiceId voice = CurrentVoice();
    return voice && FindEngine()->Backend().GetState(voice) == VoiceState::Playing;
}

bool AudioSource::IsPaused() const {
    VoiceId voice = CurrentVoice();
    return voice && FindEngine()->Backend().GetState(voice) == VoiceState::Paused;
}

float AudioSource::GetTime() const {
    VoiceId voice = CurrentVoice();
    return voice ? FindEngine()->Backend().GetTime(voice) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    // Makes the voice if need be, so that a time set before the first Play has somewhere to be
    // kept.
    if (VoiceId voice = EnsureVoice()) FindEngine()->Backend().SetTime(voice, seconds);
}

void AudioSource::CopySettingsFrom(const AudioSource& other) {
    // Goes through the setters so that a current voice follows too; setting the clip stops it.
    // Play state, position and a waiting start are not copied.
    SetClip(other.clip_);
    SetVolume(other.volume_);
    SetPitch(other.pitch_);
    SetLoop(other.loop_);
    SetPan(other.pan_);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    AudioEngine* engine = FindEngine();
    if (!engine) return;
    // Done whether or not there is a voice, so that no entry for this source stays filled in the
    // engine's list.
    engine->CancelStart(*this);
    // A voice from a replaced backend reads as 0 here, so its id is not passed to the new one.
    if (VoiceId voice = CurrentVoice()) engine->Backend().DestroyVoice(voice);
    voice_ = 0;
}

void AudioSource::Describe(ComponentDefinition<AudioSource>& type) {
    // Data sets the stored settings before the source is created; its voice takes them when made.
    type.Field("clip", &AudioSource::clip_);
    // Written straight to the member, past the setter's clamp; EnsureVoice brings volume and pitch
    // into range before the voice gets them.
    type.Field("volume", &AudioSource::volume_);
    type.Field("pitch", &AudioSource::pitch_);
    type.Field("loop", &AudioSource::loop_);
    type.Operation("Play", &AudioSource::Play);
    type.Operation("PlayDelayed", &AudioSource::PlayDelayed);
    type.Operation("Stop", &AudioSource::Stop);
    type.Operation("Pause", &AudioSource::Pause);
    type.Operation("UnPause", &AudioSource::UnPause);
}

ORVEL_REGISTER_COMPONENT(AudioSource) { AudioSource::Describe(type); }

}  // namespace Orvel
