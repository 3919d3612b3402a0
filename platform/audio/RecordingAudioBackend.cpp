/*
 * Imitates a mixer without making sound: each voice is a small state machine of stopped, playing
 * and paused, moved by the calls and by Advance, which is the only source of time. Changes of
 * state go through Note, which stamps them with the shared clock. Calls on an unknown voice do
 * nothing, and reads give defaults.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include <cmath>

#include "platform/audio/AudioClip.h"

namespace Orvel {

void RecordingAudioBackend::Note(AudioEventKind kind, const Voice& v) {
    if (!keepRecord_) return;
    // Copies the voice's settings as they are now, so callers change the state first; later
    // changes don't alter the event.
    record_.Add(AudioEvent{kind, v.clip ? v.clip->Name() : std::string(), v.label, v.volume, v.pitch, v.loop, clock_, v.pan});
}

VoiceId RecordingAudioBackend::CreateVoice(std::string_view label) {
    Voice v;
    v.label = std::string(label);
    return voices_.Add(std::move(v));
}

// Writes no Stop event, even if the voice was playing.
void RecordingAudioBackend::DestroyVoice(VoiceId voice) {
    voices_.Remove(voice);
}

void RecordingAudioBackend::SetClip(VoiceId voice, const std::shared_ptr<const AudioClip>& clip) {
    Voice* v = Find(voice);
    if (!v) return;
    // Before the clip is replaced, so the Stop event carries the old clip's name.
    Stop(voice);
    v->clip = clip;
    v->startTime = 0;
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

void RecordingAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) v->pitch = pitch;
}

void RecordingAudioBackend::SetLoop(VoiceId voice, bool loop) {
    Voice* v = Find(voice);
    // Setting the same value again adds no event.
    if (!v || v->loop == loop) return;
    v->loop = loop;
    Note(loop ? AudioEventKind::LoopOn : AudioEventKind::LoopOff, *v);
}

void RecordingAudioBackend::Play(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || !v->clip) return;
    v->state = VoiceState::Playing;
    // A voice already playing starts over here with a second Play event and no Stop between them.
    v->time = v->startTime;
    v->startTime = 0;
    Note(AudioEventKind::Play, *v);
}

void RecordingAudioBackend::Pause(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || v->state != VoiceState::Playing) return;
    v->state = VoiceState::Paused;
    Note(AudioEventKind::Pause, *v);
}

void RecordingAudioBackend::Resume(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || v->state != VoiceState::Paused) return;
    v->state = VoiceState::Playing;
    Note(AudioEventKind::Resume, *v);
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || v->state == VoiceState::Stopped) return;
    v->state = VoiceState::Stopped;
    v->time = 0;
    Note(AudioEventKind::Stop, *v);
}

void RecordingAudioBackend::SetTime(VoiceId voice, float seconds) {
    Voice* v = Find(voice);
    if (!v) return;
    // Without a clip the length is 0, so any time becomes 0.
    double length = v->clip ? v->clip->Length() : 0.0;
    double t = std::fmax(0.0, std::fmin(static_cast<double>(seconds), length));
    if (v->state == VoiceState::Stopped) v->startTime = t;
    else v->time = t;
}

float RecordingAudioBackend::GetTime(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v) return 0;
    return static_cast<float>(v->state == VoiceState::Stopped ? v->startTime : v->time);
}

VoiceState RecordingAudioBackend::GetState(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->state : VoiceState::Stopped;
}

float RecordingAudioBackend::VoiceVolume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0;
}

float RecordingAudioBackend::VoicePitch(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->pitch : 0;
}

void RecordingAudioBackend::SetLowPass(VoiceId voice, float gainHF) {
    if (Voice* v = Find(voice)) v->lowPass = gainHF;
}

void RecordingAudioBackend::SetPan(VoiceId voice, float pan) {
    if (Voice* v = Find(voice)) v->pan = pan;
}

float RecordingAudioBackend::VoiceLowPass(VoiceId voice) const {
    const Voice* v = Find(voice);
    // An unknown voice reads as 1, the value of an unfiltered one.
    return v ? v->lowPass : 1;
}

float RecordingAudioBackend::VoicePan(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->pan : 0;
}

bool RecordingAudioBackend::VoiceLoop(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->loop;
}

void RecordingAudioBackend::Advance(float seconds) {
    // Moves first, so an End noted below is stamped with the end of the step, not the moment
    // within it when the clip ran out.
    clock_ += seconds;
    for (Voice& v : voices_) {
        if (!v.alive || v.state != VoiceState::Playing) continue;
        double length = v.clip ? v.clip->Length() : 0.0;
        // Pitch scales the speed: 0.5 s at pitch 2 moves the position by 1 s.
        v.time += static_cast<double>(seconds) * v.pitch;
        if (length > 0 && v.time < length) continue;
        if (v.loop && length > 0) {
            // The remainder carries into the next pass: with a length of 2, 2.5 becomes 0.5. fmod
            // also handles a step that spans several passes.
            v.time = std::fmod(v.time, length);
            continue;
        }
        v.state = VoiceState::Stopped;
        v.time = 0;
        Note(AudioEventKind::End, v);
    }
}

}  // namespace Orvel
