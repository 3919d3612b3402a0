#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

namespace Orvel {

class AudioClip;
class AudioRecord;

// A voice of the mixer; 0 is none.
using VoiceId = uint32_t;

enum class VoiceState { Stopped, Playing, Paused };

// What sound goes out through: a device, a loopback render for tests, or a record of calls.
// Every call with a voice that is not (or no longer) made is ignored.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual const char* Name() const = 0;

    // The label names the voice in the record (the object the source is on).
    virtual VoiceId CreateVoice(std::string_view label) = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;

    // Stops the voice; its play position goes back to the start.
    virtual void SetClip(VoiceId voice, const std::shared_ptr<const AudioClip>& clip) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    // May change while playing: switched off, the pass under way plays to its end.
    virtual void SetLoop(VoiceId voice, bool loop) = 0;

    // Plays from the start, or from the time set while stopped.
    virtual void Play(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Seconds into the clip.
    virtual void SetTime(VoiceId voice, float seconds) = 0;
    virtual float GetTime(VoiceId voice) const = 0;
    virtual VoiceState GetState(VoiceId voice) const = 0;

    virtual void SetMasterVolume(float volume) = 0;

    // How much of the high frequencies passes, 0..1 (1: no filter). A backend without a filter
    // plays the voice unfiltered.
    virtual void SetLowPass(VoiceId voice, float gainHF) {}
    // Where the voice sits between the left (-1) and the right (1) speaker; 0 is centred.
    virtual void SetPan(VoiceId voice, float pan) {}

    // Real time passes for the mix (once a frame): a loopback renders it, the record advances its voices.
    virtual void Advance(float seconds) {}
    // The record of plays, stops and loop changes, for backends that keep one.
    virtual AudioRecord* Record() { return nullptr; }
};

}  // namespace Orvel
