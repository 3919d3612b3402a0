#pragma once
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/audio/EAudio.h"
#include "platform/data/Asset.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel {
class AudioClip;
}

namespace Orvel::Core {

// The app's one sound-effect service. Plays shared effects by EAudio value or a caller's own
// clip on sources from a pool of clones of the template source; a source is held for its clip's
// length and then taken back. Sounds started with an id can be muted; looping sounds belong to an
// owner object and run until stopped. Every operation is static and reaches the running world's
// instance.
class AudioPlayer : public Component {
public:
    // Set in the scene: the shared effects' clips, each named after its EAudio value (any case).
    std::vector<std::shared_ptr<const AudioClip>> clips;
    // Set in the scene: the template every pooled source is cloned from; it never plays itself.
    Ref<AudioSource> source;

    // One looping sound of an owner.
    class LoopMap {
    public:
        EAudio audio = EAudio::CarEngineRun;
        Ref<AudioSource> source;  // empty until the sound has started
        RoutineHandle routine;    // the start, so a stop can cancel a sound still waiting for its delay
    };

    // With a loop owner the sound loops until StopLoop(audio, loopOwner). Returns the sound's
    // duration (length / pitch + delay), or 0 when nothing plays.
    static float Play(EAudio audio, float delay = 0, const Object* loopOwner = nullptr, float pitch = 1, float volume = 1);
    // A caller's clip, once. An empty clip returns 0 without a word.
    static float Play(const std::shared_ptr<const AudioClip>& clip, float delay = 0, float pitch = 1, float volume = 1);
    // A caller's clip, once, under a fresh id (-1 when nothing plays); onDone (may be empty) is
    // called once the clip's length has passed.
    static float Play(const std::shared_ptr<const AudioClip>& clip, int& id, std::function<void()> onDone,
                      float delay = 0, float pitch = 1, float volume = 1);
    // The same for a clip named in scene data.
    static float Play(const Asset<AudioClip>& clip, float delay = 0, float pitch = 1, float volume = 1) {
        return Play(clip.Shared(), delay, pitch, volume);
    }
    static float Play(const Asset<AudioClip>& clip, int& id, std::function<void()> onDone, float delay = 0,
                      float pitch = 1, float volume = 1) {
        return Play(clip.Shared(), id, std::move(onDone), delay, pitch, volume);
    }
    // Mutes the sound started under id; it still holds its source and calls onDone at its end.
    static void Stop(int id);
    // Stops the first looping sound of the owner with this effect.
    static void StopLoop(EAudio audio, const Object* loopOwner);
    static float GetLength(EAudio audio);

    // The running world's player (each world has its own), or null.
    static AudioPlayer* Instance();

    // Pool figures, for tests and diagnostics.
    size_t FreeSourceCount() const { return poolCount_; }
    int ClonedSourceCount() const { return clonesMade_; }
    size_t LoopOwnerCount() const { return loops_.size(); }

    void OnCreate() override;
    // Loops whose owner has been destroyed can never be stopped by it: they stop here.
    void OnUpdate() override;

private:
    struct OwnerLoops {
        Ref<Object> owner;
        std::vector<std::shared_ptr<LoopMap>> list;
    };

    static bool Validate();
    bool GetClip(EAudio audio, std::shared_ptr<const AudioClip>& clip) const;
    std::shared_ptr<LoopMap> CreateLoopMap(EAudio audio, const Object* loopOwner);
    Routine PlayRoutine(std::shared_ptr<const AudioClip> clip, int id, float delay, float pitch, float volume,
                        std::shared_ptr<LoopMap> loopMap, std::function<void()> onDone);
    AudioSource* GetSource();
    void RecycleSource(AudioSource& source);
    void SetActiveSource(int id, AudioSource* source);
    void RemoveActiveSource(int id);
    void StopLoopEntry(OwnerLoops& owner, size_t index);
    static float Duration(const AudioClip& clip, float delay, float pitch);

    std::array<std::shared_ptr<const AudioClip>, kEAudioCount> mappings_;
    // The free pool, first in first out, as a ring that only grows.
    std::vector<Ref<AudioSource>> pool_;
    size_t poolHead_ = 0;
    size_t poolCount_ = 0;
    std::vector<std::pair<int, Ref<AudioSource>>> activeSources_;
    std::vector<OwnerLoops> loops_;
    int activeSourceIdCounter_ = 0;
    int clonesMade_ = 0;
};

}  // namespace Orvel::Core
