#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioRecord.h"
#include "platform/audio/VoiceTable.h"

namespace Orvel {

// Plays nothing: keeps each voice's state and play position by the time it is given, and
// (unless made silent) records every play, stop, pause, resume, loop change and natural end.
// Headless worlds use it, and the app falls back to its silent form when no device opens.
class RecordingAudioBackend final : public IAudioBackend {
public:
    explicit RecordingAudioBackend(bool keepRecord = true) : keepRecord_(keepRecord) {}

    const char* Name() const override { return keepRecord_ ? "record" : "silent"; }
    VoiceId CreateVoice(std::string_view label) override;
    void DestroyVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, const std::shared_ptr<const AudioClip>& clip) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetTime(VoiceId voice, float seconds) override;
    float GetTime(VoiceId voice) const override;
    VoiceState GetState(VoiceId voice) const override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void SetLowPass(VoiceId voice, float gainHF) override;
    void SetPan(VoiceId voice, float pan) override;
    void Advance(float seconds) override;
    AudioRecord* Record() override { return keepRecord_ ? &record_ : nullptr; }

    float MasterVolume() const { return masterVolume_; }
    float VoiceVolume(VoiceId voice) const;
    float VoicePitch(VoiceId voice) const;
    bool VoiceLoop(VoiceId voice) const;
    float VoiceLowPass(VoiceId voice) const;
    float VoicePan(VoiceId voice) const;

private:
    struct Voice {
        bool alive = false;
        std::string label;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        float lowPass = 1;
        float pan = 0;
        VoiceState state = VoiceState::Stopped;
        double time = 0;       // position while playing or paused
        double startTime = 0;  // where the next play starts
    };

    Voice* Find(VoiceId voice) { return voices_.Find(voice); }
    const Voice* Find(VoiceId voice) const { return voices_.Find(voice); }
    void Note(AudioEventKind kind, const Voice& v);

    bool keepRecord_;
    VoiceTable<Voice> voices_;
    AudioRecord record_;
    double clock_ = 0;
    float masterVolume_ = 1;
};

}  // namespace Orvel
