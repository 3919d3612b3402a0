/*
 * Joins a sound event from the bank to one voice of the audio backend. SetEvent resolves the name
 * and its bus; Play makes the voice when there is none, gives it the current settings, starts it
 * and lists the emitter with the bank. Parameter values and the own volume live here, not in the
 * voice, and Settings works out the result anew from them, the event's curves and the bus. Apply
 * pushes that result to the voice and does nothing without one, so values set early wait for Play.
 */
#include "platform/audio/SoundEventEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/audio/SoundEventBank.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

SoundEventBank* SoundEventEmitter::FindBank() const {
    World* world = GetObject().GetWorld();
    return world ? &world->GetModule<SoundEventBank>() : nullptr;
}

AudioEngine* SoundEventEmitter::FindEngine() const {
    World* world = GetObject().GetWorld();
    return world ? world->FindModule<AudioEngine>() : nullptr;
}

// A voice id counts only for the backend generation that made it: once the engine's generation
// changes, the old id reads as 0 and the next Play makes a fresh voice. A result other than 0 also
// means that an engine was found, which is why callers then use FindEngine() without a test.
VoiceId SoundEventEmitter::CurrentVoice() const {
    AudioEngine* engine = FindEngine();
    return engine && voice_ && voiceGeneration_ == engine->BackendGeneration() ? voice_ : 0;
}

VoiceId SoundEventEmitter::EnsureVoice() {
    if (VoiceId voice = CurrentVoice()) return voice;
    if (!IsCreated() || !event_) return 0;
    AudioEngine& engine = GetObject().GetWorld()->GetModule<AudioEngine>();
    IAudioBackend& backend = engine.Backend();
    voice_ = backend.CreateVoice(GetObject().Name());
    // Both fields must be set before Apply, which finds the voice through CurrentVoice and would
    // do nothing without the right generation.
    voiceGeneration_ = engine.BackendGeneration();
    if (!voice_) return 0;
    backend.SetClip(voice_, event_->clip);
    backend.SetLoop(voice_, event_->loop);
    Apply();
    return voice_;
}

void SoundEventEmitter::ResetParameters() {
    values_.fill(0);
    if (!event_) return;
    const size_t count = std::min(event_->parameters.size(), kMaxParameters);
    for (size_t i = 0; i < count; ++i) values_[i] = event_->parameters[i].initial;
}

void SoundEventEmitter::SetEvent(std::string_view name) {
    // Stop comes first, so that its note still carries the old event's name and settings.
    Stop();
    event = std::string(name);
    event_ = nullptr;
    bus_ = kNoSoundBus;
    // Before creation only the name is kept; OnCreate calls SetEvent again to look it up.
    if (IsCreated() && !event.empty()) {
        SoundEventBank* bank = FindBank();
        event_ = bank ? bank->Find(event) : nullptr;
        if (event_) bus_ = bank->Buses().Find(event_->bus);
    }
    // Values go back to the initial ones even when the same event is set again, so set parameters
    // after this call.
    ResetParameters();
    // The voice is kept and takes the new clip, or a null one when there is no event; nothing here
    // starts it.
    if (VoiceId voice = CurrentVoice()) {
        IAudioBackend& backend = FindEngine()->Backend();
        backend.SetClip(voice, event_ ? event_->clip : nullptr);
        backend.SetLoop(voice, event_ && event_->loop);
        Apply();
    }
}

SoundEventVoiceSettings SoundEventEmitter::Settings() const {
    if (!event_) return {0, 1, 1};
    SoundEventVoiceSettings s = event_->Evaluate(values_.data(), std::min(event_->parameters.size(), kMaxParameters));
    float bus = 1;
    if (bus_ != kNoSoundBus)
        if (SoundEventBank* bank = FindBank()) bus = bank->buses_.EffectiveVolume(bus_);
    s.volume = std::clamp(s.volume * volume_ * bus, 0.0f, 1.0f);
    s.pitch = std::clamp(s.pitch, 0.001f, 16.0f);
    s.lowPass = std::clamp(s.lowPass, 0.0f, 1.0f);
    return s;
}

void SoundEventEmitter::Apply() {
    VoiceId voice = CurrentVoice();
    if (!voice) return;
    const SoundEventVoiceSettings s = Settings();
    IAudioBackend& backend = FindEngine()->Backend();
    backend.SetVolume(voice, s.volume);
    backend.SetPitch(voice, s.pitch);
    backend.SetLowPass(voice, s.lowPass);
}

void SoundEventEmitter::Note(SoundEventNoteKind kind, std::string_view name, float value) {
    AudioEngine* engine = FindEngine();
    AudioRecord* record = engine ? engine->Record() : nullptr;
    if (!record) return;
    const SoundEventVoiceSettings s = Settings();
    record->AddNote(SoundEventNote{kind, event, GetObject().Name(), std::string(name), value, s.volume, s.pitch,
                                   s.lowPass, engine->Clock()});
}

void SoundEventEmitter::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can't play the sound event on '", GetObject().Name(), "': it is not active");
        return;
    }
    if (!event_) return;  // the unknown name was warned about when it was set
    VoiceId voice = EnsureVoice();
    if (!voice) return;
    // EnsureVoice applies the settings only to a voice it has just made. One kept from an earlier
    // Play may have missed bus changes, as the bank drops stopped emitters from its list.
    Apply();
    FindEngine()->Backend().Play(voice);
    FindBank()->Listen(*this);
    Note(SoundEventNoteKind::Start, event, 0);
}

void SoundEventEmitter::Stop() {
    VoiceId voice = CurrentVoice();
    if (!voice) return;
    IAudioBackend& backend = FindEngine()->Backend();
    // A voice already stopped is left alone, so the record gets no second stop note.
    if (backend.GetState(voice) == VoiceState::Stopped) return;
    backend.Stop(voice);
    Note(SoundEventNoteKind::Stop, event, 0);
}

bool SoundEventEmitter::IsPlaying() const {
    VoiceId voice = CurrentVoice();
    return voice && FindEngine()->Backend().GetState(voice) == VoiceState::Playing;
}

int SoundEventEmitter::ParameterIndex(std::string_view name) {
    if (!event_) return -1;
    const int index = event_->FindParameter(name);
    if (index >= 0 && static_cast<size_t>(index) < kMaxParameters) return index;
    if (SoundEventBank* bank = FindBank())
        bank->WarnOnce("parameter:" + event + ":" + std::string(name),
                       "Sound events: the event '" + event + "' has no parameter '" + std::string(name) + "'");
    return -1;
}

bool SoundEventEmitter::SetParameter(std::string_view name, float value) {
    return SetParameter(ParameterIndex(name), value);
}

bool SoundEventEmitter::SetParameter(int index, float value) {
    if (!event_ || index < 0 || static_cast<size_t>(index) >= std::min(event_->parameters.size(), kMaxParameters))
        return false;
    const SoundEventParameter& p = event_->parameters[static_cast<size_t>(index)];
    // Checked before the clamp, because std::clamp lets NaN through.
    if (!std::isfinite(value)) {
        if (SoundEventBank* bank = FindBank())
            bank->WarnOnce("value:" + event + ":" + p.name,
                           "Sound events: '" + p.name + "' of '" + event + "' can't be set to a value that is not finite");
        return false;
    }
    const float v = std::clamp(value, p.minimum, p.maximum);
    float& held = values_[static_cast<size_t>(index)];
    // Compared after the clamp: in a range of 0 to 1, setting 1.3 and then 1.5 holds 1 both times,
    // so the second call reaches neither the voice nor the record and still returns true.
    if (held == v) return true;
    held = v;
    Apply();
    Note(SoundEventNoteKind::Parameter, p.name, v);
    return true;
}

float SoundEventEmitter::GetParameter(std::string_view name) const {
    if (!event_) return 0;
    const int index = event_->FindParameter(name);
    return index >= 0 && static_cast<size_t>(index) < kMaxParameters ? values_[static_cast<size_t>(index)] : 0.0f;
}

void SoundEventEmitter::SetVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    Apply();
}

void SoundEventEmitter::OnCreate() {
    volume_ = std::isfinite(volume_) ? std::clamp(volume_, 0.0f, 1.0f) : 0.0f;  // data may have set it unchecked
    // IsCreated() must hold by now, or SetEvent would keep only the name and look nothing up.
    if (!event.empty()) SetEvent(std::string(event));
}

void SoundEventEmitter::OnEnable() {
    if (playOnEnable) Play();
}

void SoundEventEmitter::OnDisable() { Stop(); }

void SoundEventEmitter::OnDestroy() {
    AudioEngine* engine = FindEngine();
    if (!engine) return;
    // An id from an earlier backend generation must not be handed to the current one, which may
    // use the same number for another voice.
    if (VoiceId voice = CurrentVoice()) engine->Backend().DestroyVoice(voice);
    voice_ = 0;
}

void SoundEventEmitter::Describe(ComponentDefinition<SoundEventEmitter>& type) {
    type.Field("event", &SoundEventEmitter::event);
    type.Field("playOnEnable", &SoundEventEmitter::playOnEnable);
    type.Field("volume", &SoundEventEmitter::volume_).Range(NumberRange::From(0, 1));
    type.Operation("Play", &SoundEventEmitter::Play);
    type.Operation("Stop", &SoundEventEmitter::Stop);
}

ORVEL_REGISTER_COMPONENT(SoundEventEmitter) { SoundEventEmitter::Describe(type); }

}  // namespace Orvel
