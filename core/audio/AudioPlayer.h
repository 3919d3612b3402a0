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
//
// Each sound is a record in a reused table rather than a routine of its own, so playing one
// allocates nothing once the table and the pool have grown to the peak; one routine of the
// player's, resumed in the routines' pass of every frame, ends the waits (scaled game time).
class AudioPlayer : public Component {
public:
    // Set in the scene: the shared effects' clips, each named after its EAudio value (any case).
    std::vector<std::shared_ptr<const AudioClip>> clips;
    // Set in the scene: the template every pooled source is cloned from; it never plays itself.
    Ref<AudioSource> source;

    // Names one sound of the player; stale once the sound has finished.
    struct SoundHandle {
        uint32_t index = 0;
        uint32_t generation = 0;  // 0: none
        bool IsValid() const { return generation != 0; }
    };

    // One looping sound of an owner.
    class LoopMap {
    public:
        EAudio audio = EAudio::CarEngineRun;
        Ref<AudioSource> source;  // empty until the sound has started
        SoundHandle sound;        // the start, so a stop can cancel a sound still waiting for its delay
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
    // Sounds waiting for their delay or holding a source for their clip's length.
    size_t PendingSoundCount() const { return pending_.size(); }

    void OnCreate() override;
    // Loops whose owner has been destroyed can never be stopped by it: they stop here.
    void OnUpdate() override;

private:
    struct OwnerLoops {
        Ref<Object> owner;
        std::vector<LoopMap> list;
    };
    // A sound from its call until its source is back in the pool (a loop: until it has started).
    struct Sound {
        uint32_t generation = 0;
        bool live = false;
        bool started = false;
        std::shared_ptr<const AudioClip> clip;
        int id = -1;
        float pitch = 1;
        float volume = 1;
        bool looping = false;
        Ref<Object> loopOwner;  // the owner of a looping sound
        Ref<AudioSource> held;
        std::function<void()> onDone;
        // The wait under way: it ends in a later frame than it began, once the time has come.
        uint64_t waitFrame = 0;
        double waitUntil = 0;
    };

    static bool Validate();
    bool GetClip(EAudio audio, std::shared_ptr<const AudioClip>& clip) const;
    LoopMap& CreateLoopMap(EAudio audio, const Object* loopOwner);
    LoopMap* FindLoopMap(const Sound& sound, SoundHandle handle);
    // The routine that ends the sounds' waits; false when it can't run (the player is switched off).
    bool EnsureClock();
    Routine SoundClockRoutine();
    SoundHandle NewSound(std::shared_ptr<const AudioClip> clip, int id, float pitch, float volume,
                         const Object* loopOwner, std::function<void()> onDone);
    Sound* Find(SoundHandle handle);
    void FreeSound(Sound& sound, uint32_t index);
    // Waits for the delay, or starts at once.
    void Launch(SoundHandle handle, float delay);
    void BeginWait(Sound& sound, double seconds);
    // Takes a source and plays the sound on it; a loop's sound is over once it has its source.
    void BeginPlaying(SoundHandle handle);
    // Gives the source back, frees the id and calls onDone.
    void FinishSound(SoundHandle handle);
    // Ends a sound without its onDone, as a stopped routine would.
    void CancelSound(SoundHandle handle);
    void AdvanceSounds();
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
    // Sound records, reused; pending_ lists the live ones in the order they were started.
    std::vector<Sound> sounds_;
    std::vector<uint32_t> freeSounds_;
    std::vector<SoundHandle> pending_;
    RoutineHandle clock_;
};

}  // namespace Orvel::Core
