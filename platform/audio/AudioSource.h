#pragma once
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/scene/Component.h"

namespace Orvel {

class AudioClip;
class AudioEngine;
template <class T>
class ComponentDefinition;

// Plays a clip on its object through the world's AudioEngine. Settings may change at any time
// and reach a playing sound at once; switching loop off lets the pass under way finish.
// Deactivating the object (or disabling the component) stops the sound.
class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // Stops what is playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float Volume() const { return volume_; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    // Speed and pitch together: 2 plays an octave up in half the time. At least kMinPitch: the
    // mixer takes only positive pitches, and every backend plays what Pitch() says.
    void SetPitch(float pitch);
    static constexpr float kMinPitch = 0.001f;
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float Pan() const { return pan_; }
    // Between the left (-1) and the right (1) speaker, 0 centred; clamped. Mono clips pan, stereo
    // ones play as they are.
    void SetPan(float pan);

    // From the start (or from the time set while stopped); restarts a playing sound.
    void Play();
    // Starts after this many real seconds; counts as playing while it waits.
    void PlayDelayed(float seconds);
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip.
    float GetTime() const;
    void SetTime(float seconds);

    // Takes another source's clip and settings, as a clone of it.
    void CopySettingsFrom(const AudioSource& other);

    void OnDisable() override;
    void OnDestroy() override;

    // The fields and operations scene data can name.
    static void Describe(ComponentDefinition<AudioSource>& type);

private:
    friend class AudioEngine;

    AudioEngine* FindEngine() const;
    // The voice on the engine's current backend, made (with this source's settings) if needed.
    VoiceId EnsureVoice();
    // The voice if it is on the current backend, else 0.
    VoiceId CurrentVoice() const;
    void StartScheduled();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    float pan_ = 0;
    bool waitingToStart_ = false;
    VoiceId voice_ = 0;
    uint32_t voiceGeneration_ = 0;
};

}  // namespace Orvel
