#pragma once
// Plays a sound event on its object: the event's clip on a voice of its own, on the event's bus,
// at the pitch, volume and low-pass its parameters give through the event's curves. Parameters
// may change at any time and reach a playing sound at once; setting one allocates nothing.
// Deactivating the object (or disabling the component) stops the sound.
//
//     auto& engine = train.AddComponent<SoundEventEmitter>();
//     engine.SetEvent("TrainEngine");
//     engine.Play();
//     engine.SetParameter("rpm", speed / maxSpeed);   // each frame; clamped to the parameter's range
#include <array>
#include <string>
#include <string_view>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundBus.h"
#include "platform/audio/SoundEventDescription.h"
#include "platform/scene/Component.h"

namespace Orvel {

class AudioEngine;
enum class SoundEventNoteKind;
class SoundEventBank;
template <class T>
class ComponentDefinition;

class SoundEventEmitter : public Component {
public:
    static constexpr size_t kMaxParameters = 16;

    // The event by name (content/audio/events/<name>.json); stops what plays. An unknown name
    // logs one warning and leaves the emitter without an event.
    void SetEvent(std::string_view name);
    const std::string& EventName() const { return event; }
    const SoundEventDescription* Event() const { return event_.get(); }

    // From the start, with the parameter values set so far.
    void Play();
    void Stop();
    bool IsPlaying() const;

    // The index of the named parameter; -1 with one warning when the event has none of that name.
    int ParameterIndex(std::string_view name);
    // Clamped to the parameter's range; a value that is not finite is refused with one warning.
    // False when there is no such parameter.
    bool SetParameter(std::string_view name, float value);
    bool SetParameter(int index, float value);
    // The value (the parameter's initial value until set); 0 for an unknown parameter.
    float GetParameter(std::string_view name) const;

    // The emitter's own volume, 0..1, on top of the event's.
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    // What the voice plays at now: the curves' settings, the own volume and the bus's.
    SoundEventVoiceSettings Settings() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(ComponentDefinition<SoundEventEmitter>& type);

    // Data: the event's name and whether enabling plays it.
    std::string event;
    bool playOnEnable = false;

private:
    friend class SoundEventBank;

    SoundEventBank* FindBank() const;
    AudioEngine* FindEngine() const;
    VoiceId CurrentVoice() const;
    VoiceId EnsureVoice();
    void ResetParameters();
    // Gives the voice the settings of now; with a record, notes them.
    void Apply();
    void Note(SoundEventNoteKind kind, std::string_view name, float value);

    SoundEventDescriptionPtr event_;
    SoundBusId bus_ = kNoSoundBus;
    std::array<float, kMaxParameters> values_{};
    float volume_ = 1;
    bool listed_ = false;  // in the bank's list of playing emitters
    VoiceId voice_ = 0;
    uint32_t voiceGeneration_ = 0;
};

}  // namespace Orvel
