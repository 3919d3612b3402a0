#pragma once
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceTable.h"

namespace Orvel {

// The mixer on an OpenAL Soft context: one AL source per voice, one AL buffer per clip (uploaded
// on first use). The device and the loopback backends open the device; this class does the rest.
class OpenAlBackend : public IAudioBackend {
public:
    ~OpenAlBackend() override;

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
    void SetMasterVolume(float volume) override;
    // A low-pass filter through the EFX extension; without it (one warning) voices play unfiltered.
    void SetLowPass(VoiceId voice, float gainHF) override;
    void SetPan(VoiceId voice, float pan) override;

    bool IsOpen() const { return context_ != nullptr; }
    // Whether the mixer can filter (ALC_EXT_EFX). ForgetFilters makes it act as one that cannot,
    // for tests of the fallback; call it before any voice is filtered.
    bool HasFilters() const { return efx_.Present(); }
    void ForgetFilters() { efx_ = {}; }

protected:
    OpenAlBackend() = default;
    // Takes the device (closed here on failure) and makes a context on it with the attributes.
    bool OpenContext(ALCdevice* device, const ALCint* attributes);
    // Several worlds may each have a context; calls work on this one.
    void MakeCurrent() const;
    ALCdevice* Device() const { return device_; }

private:
    struct Voice {
        bool alive = false;
        ALuint source = 0;
        ALuint filter = 0;  // made on the first low-pass below 1
        std::shared_ptr<const AudioClip> clip;
        float startTime = 0;  // where the next play starts
    };
    struct Buffer {
        ALuint buffer = 0;
        std::weak_ptr<const AudioClip> clip;
    };

    Voice* Find(VoiceId voice) { return voices_.Find(voice); }
    const Voice* Find(VoiceId voice) const { return voices_.Find(voice); }
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ReleaseUnusedBuffers();
    void Close();
    void LoadFilterFunctions();
    void DeleteFilter(Voice& v);

    struct Efx {
        LPALGENFILTERS genFilters = nullptr;
        LPALDELETEFILTERS deleteFilters = nullptr;
        LPALFILTERI filteri = nullptr;
        LPALFILTERF filterf = nullptr;
        bool Present() const { return genFilters && deleteFilters && filteri && filterf; }
    };

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    VoiceTable<Voice> voices_;
    Efx efx_;
    bool warnedNoFilter_ = false;
    std::unordered_map<uint64_t, Buffer> buffers_;
};

}  // namespace Orvel
