/*
 * Plays sound effects on pooled sources and keeps track of each until its source can be reused. A
 * Play call makes a Sound record and launches it; BeginPlaying takes a source for it, at once or
 * after the delay. One routine calls AdvanceSounds every frame to end the waits, first the delay
 * and then the clip's length, after which the source returns to the pool. Looping sounds leave
 * this path once started: their source moves to the owner's entry in loops_ until StopLoop, or
 * OnUpdate when the owner is gone. Records are reused, so code refers to them by handle and looks
 * them up again after calls that may start sounds.
 */
#include "core/audio/AudioPlayer.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipField.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Instantiate.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Services.h"
#include "platform/world/World.h"

namespace Orvel::Core {

namespace {

// The player of one world.
struct PlayerSlot : Service {
    Ref<AudioPlayer> player;
};

}  // namespace

// Null when no services are running, when no player has entered itself in the slot, or when the
// one that did is gone.
AudioPlayer* AudioPlayer::Instance() {
    const Services* services = Services::Running();
    const PlayerSlot* slot = services ? services->Find<PlayerSlot>() : nullptr;
    return slot ? slot->player.Get() : nullptr;
}

void AudioPlayer::OnCreate() {
    // The slot holds one player, so the last one created in a world is the one the static calls
    // reach.
    GetObject().GetWorld()->GetServices().Get<PlayerSlot>().player = this;
    activeSources_.reserve(4);
    loops_.reserve(2);
    sounds_.reserve(8);
    freeSounds_.reserve(8);
    pending_.reserve(8);
    if (!source) {
        Log::Error("AudioPlayer on '", GetObject().Name(), "': the template field 'source' is empty; sounds stay silent");
    } else if (source->GetObject().GetComponentInChildren<AudioPlayer>(true)) {
        // Each pooled source copies the template's whole object; a player among what is copied
        // would be copied too and take over as the instance, with an empty pool, at every sound.
        Log::Error("AudioPlayer on '", GetObject().Name(), "': the template field 'source' is on '",
                   source->GetObject().Name(), "', whose copies would carry the player too; sounds stay silent");
        // Without a template GetSource ends up returning null. Sounds then run through their waits
        // with no source, and onDone is still called.
        source = nullptr;
    }
    // An empty, unknown or second clip is logged and passed over, so one bad entry does not cost
    // the others their place.
    for (size_t i = 0; i < clips.size(); ++i) {
        const auto& clip = clips[i];
        if (!clip) {
            Log::Error("AudioPlayer on '", GetObject().Name(), "': clips[", i, "] is empty");
            continue;
        }
        EAudio audio;
        if (!TryParseEAudio(clip->Name(), audio)) {
            Log::Error("Failed to find EAudio for clip: ", clip->Name());
            continue;
        }
        auto& slot = mappings_[static_cast<size_t>(audio)];
        if (slot) {
            Log::Error("AudioPlayer on '", GetObject().Name(), "': clip '", clip->Name(), "' is a second clip for EAudio ",
                       EAudioName(audio), "; '", slot->Name(), "' is kept");
            continue;
        }
        slot = clip;
    }
}

bool AudioPlayer::Validate() {
    if (!Instance()) {
        Log::Error("No AudioPlayer instance!");
        return false;
    }
    return true;
}

bool AudioPlayer::GetClip(EAudio audio, std::shared_ptr<const AudioClip>& clip) const {
    auto index = static_cast<int32_t>(audio);
    // The index is checked first, since an enum can carry a value outside the table. On failure
    // clip is left empty.
    clip = index >= 0 && index < kEAudioCount ? mappings_[static_cast<size_t>(index)] : nullptr;
    if (!clip) {
        Log::Error("No audio for: ", EAudioName(audio));
        return false;
    }
    return true;
}

// For a clip of 3 seconds at pitch 1.5 with a delay of 0.5 this gives 3 / 1.5 + 0.5 = 2.5 seconds.
float AudioPlayer::Duration(const AudioClip& clip, float delay, float pitch) {
    float length = clip.Length();
    // The source plays no slower than its lowest pitch, so neither does the duration run on.
    // A delay of zero or less starts the sound at once.
    return (pitch == 1.0f ? length : length / std::max(pitch, AudioSource::kMinPitch)) + (delay > 0 ? delay : 0.0f);
}

float AudioPlayer::Play(EAudio audio, float delay, const Object* loopOwner, float pitch, float volume) {
    std::shared_ptr<const AudioClip> clip;
    if (!Validate() || !Instance()->GetClip(audio, clip)) return 0;
    AudioPlayer& player = *Instance();
    if (player.EnsureClock()) {
        SoundHandle sound = player.NewSound(clip, -1, pitch, volume, loopOwner, nullptr);
        // The entry must carry the handle before Launch. With no delay the sound starts inside
        // Launch, and BeginPlaying looks for the entry by this handle; finding none, it would stop
        // the loop straight away.
        if (loopOwner) player.CreateLoopMap(audio, loopOwner).sound = sound;
        player.Launch(sound, delay);
    }
    return Duration(*clip, delay, pitch);
}

float AudioPlayer::Play(const std::shared_ptr<const AudioClip>& clip, float delay, float pitch, float volume) {
    if (!clip || !Validate()) return 0;
    AudioPlayer& player = *Instance();
    if (player.EnsureClock()) player.Launch(player.NewSound(clip, -1, pitch, volume, nullptr, nullptr), delay);
    return Duration(*clip, delay, pitch);
}

float AudioPlayer::Play(const std::shared_ptr<const AudioClip>& clip, int& id, std::function<void()> onDone,
                        float delay, float pitch, float volume) {
    // Set before the checks, so that a caller whose sound is refused by them is left with -1 and
    // not an old id.
    id = -1;
    if (!Validate()) return 0;
    if (!clip) {
        Log::Error("AudioPlayer: a sound with an id was asked for without a clip");
        return 0;
    }
    AudioPlayer& player = *Instance();
    // Ids count up from 0, which leaves -1 free to mark a sound without one.
    id = player.activeSourceIdCounter_++;
    if (player.EnsureClock()) player.Launch(player.NewSound(clip, id, pitch, volume, nullptr, std::move(onDone)), delay);
    return Duration(*clip, delay, pitch);
}

// The same effect started twice for one owner gets two entries, and StopLoop takes the older
// first. The returned reference points into the owner's list and may dangle once another entry is
// added, so use it at once.
AudioPlayer::LoopMap& AudioPlayer::CreateLoopMap(EAudio audio, const Object* loopOwner) {
    auto it = std::find_if(loops_.begin(), loops_.end(), [&](const OwnerLoops& o) { return o.owner.Get() == loopOwner; });
    if (it == loops_.end()) {
        loops_.push_back(OwnerLoops{Ref<Object>(const_cast<Object*>(loopOwner)), {}});
        it = loops_.end() - 1;
        it->list.reserve(2);
    }
    LoopMap& loopMap = it->list.emplace_back();
    loopMap.audio = audio;
    return loopMap;
}

bool AudioPlayer::EnsureClock() {
    if (clock_.IsRunning()) return true;
    // The clock ends only with the player's object switched off, which ended every sound's wait
    // with it: what is left of them is dropped, their sources taken back.
    for (SoundHandle handle : pending_) CancelSound(handle);
    pending_.clear();
    clock_ = StartRoutine(SoundClockRoutine());
    // Without a running clock no wait would ever end, so the callers launch nothing when this is
    // false.
    return clock_.IsValid();
}

Routine AudioPlayer::SoundClockRoutine() {
    const NextFrame nextFrame;
    while (true) {
        co_await nextFrame;
        AdvanceSounds();
    }
}

AudioPlayer::SoundHandle AudioPlayer::NewSound(std::shared_ptr<const AudioClip> clip, int id, float pitch, float volume,
                                               const Object* loopOwner, std::function<void()> onDone) {
    uint32_t index;
    if (!freeSounds_.empty()) {
        index = freeSounds_.back();
        freeSounds_.pop_back();
    } else {
        index = static_cast<uint32_t>(sounds_.size());
        sounds_.emplace_back();
    }
    Sound& sound = sounds_[index];
    // A new generation makes handles to the slot's former sound stale. Zero means no sound, so
    // when the count overflows it goes on from 1.
    sound.generation = sound.generation + 1 == 0 ? 1 : sound.generation + 1;
    sound.live = true;
    sound.started = false;
    sound.clip = std::move(clip);
    sound.id = id;
    sound.pitch = pitch;
    sound.volume = volume;
    sound.loopOwner = Ref<Object>(const_cast<Object*>(loopOwner));
    sound.looping = loopOwner != nullptr;
    sound.held = nullptr;
    sound.onDone = std::move(onDone);
    SoundHandle handle{index, sound.generation};
    // Every sound is listed, even one about to start without a delay, because its clip's length
    // has to be waited for too.
    pending_.push_back(handle);
    return handle;
}

// Null for a finished, cancelled or reused record. The pointer lasts only until the next NewSound,
// which may grow the table and move the records.
AudioPlayer::Sound* AudioPlayer::Find(SoundHandle handle) {
    if (!handle.IsValid() || handle.index >= sounds_.size()) return nullptr;
    Sound& sound = sounds_[handle.index];
    return sound.live && sound.generation == handle.generation ? &sound : nullptr;
}

// Clears the clip and the callback so that a free record keeps nothing alive. The generation
// stays, as NewSound counts on from it.
void AudioPlayer::FreeSound(Sound& sound, uint32_t index) {
    sound.live = false;
    sound.clip.reset();
    sound.loopOwner = nullptr;
    sound.held = nullptr;
    sound.onDone = nullptr;
    freeSounds_.push_back(index);
}

void AudioPlayer::Launch(SoundHandle handle, float delay) {
    Sound* sound = Find(handle);
    if (!sound) return;
    if (delay > 0) BeginWait(*sound, delay);
    else BeginPlaying(handle);
}

// Both conditions must pass in AdvanceSounds. A wait of 0.5 begun in frame 600 at time 10.0 ends
// in the first frame after 600 whose time is 10.5 or more; a wait of zero still takes one frame.
void AudioPlayer::BeginWait(Sound& sound, double seconds) {
    const TimeState& time = GetObject().GetWorld()->GetTime();
    sound.waitFrame = time.frameCount;
    sound.waitUntil = time.time + seconds;
}

void AudioPlayer::BeginPlaying(SoundHandle handle) {
    // Taking a source may clone the template, which runs its components' calls: the record is
    // looked up again afterwards rather than held across them.
    Ref<AudioSource> held(GetSource());
    Sound* sound = Find(handle);
    if (!sound) {
        if (AudioSource* s = held.Get()) RecycleSource(*s);
        return;
    }
    // A pooled source keeps the settings of its last sound, such as the volume of 0 left by Stop,
    // so each is set again before Play.
    if (AudioSource* s = held.Get()) {
        s->SetClip(sound->clip);
        s->SetPitch(sound->pitch);
        s->SetVolume(sound->volume);
        s->SetLoop(sound->looping);
        s->Play();
    }
    if (sound->id >= 0) SetActiveSource(sound->id, held.Get());
    if (sound->looping) {
        // A loop keeps its source until it is stopped; its sound is over.
        LoopMap* loopMap = FindLoopMap(*sound, handle);
        if (loopMap) loopMap->source = held;
        else if (AudioSource* s = held.Get()) {
            s->Stop();  // its owner went in the same frame: nobody could stop it
            RecycleSource(*s);
        }
        // The record's held was never set for a loop, so this frees the record without taking back
        // the source that the loop entry now has.
        FinishSound(handle);
        return;
    }
    // The same wait fields now serve the clip's length; started tells AdvanceSounds that the next
    // end is the finish and not the start.
    sound->started = true;
    sound->held = held;
    BeginWait(*sound, sound->clip->Length());
}

AudioPlayer::LoopMap* AudioPlayer::FindLoopMap(const Sound& sound, SoundHandle handle) {
    for (OwnerLoops& owner : loops_) {
        // A destroyed owner reads as null, and two null owners would compare equal, so entries
        // without an owner are passed over.
        if (owner.owner.Get() != sound.loopOwner.Get() || !owner.owner) continue;
        for (LoopMap& entry : owner.list)
            if (entry.sound.index == handle.index && entry.sound.generation == handle.generation) return &entry;
    }
    return nullptr;
}

void AudioPlayer::FinishSound(SoundHandle handle) {
    Sound* sound = Find(handle);
    if (!sound) return;
    if (AudioSource* s = sound->held.Get()) RecycleSource(*s);
    const int id = sound->id;
    // The callback and id are taken out before the record is cleared. The call comes last because
    // it may start a new sound, which can reuse this record or move the table.
    std::function<void()> onDone = std::move(sound->onDone);
    FreeSound(*sound, handle.index);
    if (id >= 0) RemoveActiveSource(id);
    if (onDone) onDone();
}

// Used where a sound is dropped rather than finished. A stale handle does nothing, so cancelling
// twice is harmless.
void AudioPlayer::CancelSound(SoundHandle handle) {
    Sound* sound = Find(handle);
    if (!sound) return;
    if (AudioSource* s = sound->held.Get()) RecycleSource(*s);
    if (sound->id >= 0) RemoveActiveSource(sound->id);
    FreeSound(*sound, handle.index);
}

void AudioPlayer::AdvanceSounds() {
    const TimeState& time = GetObject().GetWorld()->GetTime();
    // Sounds started by the calls made here are appended and wait at least until the next frame.
    const size_t count = pending_.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied, since the calls below can append to pending_ and move its storage.
        const SoundHandle handle = pending_[i];
        Sound* sound = Find(handle);
        if (!sound || time.frameCount <= sound->waitFrame || time.time < sound->waitUntil) continue;
        if (sound->started) FinishSound(handle);
        else BeginPlaying(handle);
    }
    // Ended sounds are removed only after the loop, so its indices hold. Those Find no longer
    // knows drop out, and the rest keep their order.
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [&](SoundHandle h) { return !Find(h); }),
                   pending_.end());
}

// Takes the source that has been free longest and clones the template only when the pool has none
// left. Null means there is no template.
AudioSource* AudioPlayer::GetSource() {
    while (poolCount_ > 0) {
        Ref<AudioSource> next = std::move(pool_[poolHead_]);
        pool_[poolHead_] = nullptr;
        poolHead_ = (poolHead_ + 1) % pool_.size();
        --poolCount_;
        if (AudioSource* s = next.Get()) return s;  // a source destroyed with its object is dropped
    }
    AudioSource* templ = source.Get();
    if (!templ) return nullptr;
    // The whole template object is copied, so whatever else it carries comes along.
    AudioSource& made = Instantiate(*templ, templ->GetObject().Parent());
    SceneObject& clone = made.GetObject();
    clone.SetName(templ->GetObject().Name() + " " + std::to_string(++clonesMade_));
    // A template kept switched off (its object or its source) still gives sources that play.
    made.SetEnabled(true);
    clone.SetActive(true);
    return &made;
}

void AudioPlayer::RecycleSource(AudioSource& recycled) {
    if (poolCount_ == pool_.size()) {
        // Full: unroll the ring into a larger one, oldest first.
        std::vector<Ref<AudioSource>> larger(std::max<size_t>(4, pool_.size() * 2));
        for (size_t i = 0; i < poolCount_; ++i) larger[i] = pool_[(poolHead_ + i) % pool_.size()];
        pool_.swap(larger);
        poolHead_ = 0;
    }
    // In a ring of 4 with head 3 and two sources, slots 3 and 0 are taken, so the next goes to (3
    // + 2) % 4 = 1.
    pool_[(poolHead_ + poolCount_) % pool_.size()] = Ref<AudioSource>(&recycled);
    ++poolCount_;
}

void AudioPlayer::SetActiveSource(int id, AudioSource* active) {
    for (auto& [held, ref] : activeSources_)
        if (held == id) {
            ref = active;
            return;
        }
    activeSources_.emplace_back(id, Ref<AudioSource>(active));
}

void AudioPlayer::RemoveActiveSource(int id) {
    auto it = std::find_if(activeSources_.begin(), activeSources_.end(), [&](const auto& p) { return p.first == id; });
    if (it != activeSources_.end()) activeSources_.erase(it);
}

void AudioPlayer::Stop(int id) {
    if (!Validate()) return;
    for (auto& [held, ref] : Instance()->activeSources_)
        if (held == id) {
            // Only the volume changes. The record's wait goes on, so the source comes back and
            // onDone is called at the usual time.
            if (AudioSource* s = ref.Get()) s->SetVolume(0);
            return;
        }
}

void AudioPlayer::StopLoopEntry(OwnerLoops& owner, size_t index) {
    // Moved out first, because erasing would destroy the entry while its source and handle are
    // still needed.
    LoopMap entry = std::move(owner.list[index]);
    owner.list.erase(owner.list.begin() + static_cast<std::ptrdiff_t>(index));
    if (AudioSource* s = entry.source.Get()) {
        s->Stop();
        RecycleSource(*s);
    } else {
        CancelSound(entry.sound);  // still waiting for its delay: it never starts
    }
}

void AudioPlayer::StopLoop(EAudio audio, const Object* loopOwner) {
    if (!Validate()) return;
    AudioPlayer& player = *Instance();
    auto owner = std::find_if(player.loops_.begin(), player.loops_.end(),
                              [&](const OwnerLoops& o) { return loopOwner && o.owner.Get() == loopOwner; });
    if (owner == player.loops_.end()) return;
    auto entry = std::find_if(owner->list.begin(), owner->list.end(), [&](const LoopMap& l) { return l.audio == audio; });
    if (entry == owner->list.end()) return;
    player.StopLoopEntry(*owner, static_cast<size_t>(entry - owner->list.begin()));
    // An owner with no loops left is removed, so loops_ holds only owners that still have some.
    if (owner->list.empty()) player.loops_.erase(owner);
}

void AudioPlayer::OnUpdate() {
    // Runs backwards, so erasing an owner does not shift those still to be looked at.
    for (size_t i = loops_.size(); i-- > 0;) {
        if (loops_[i].owner) continue;
        while (!loops_[i].list.empty()) StopLoopEntry(loops_[i], 0);
        loops_.erase(loops_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// The clip's own length, without pitch or delay; 0 when there is no player or no clip for the
// effect.
float AudioPlayer::GetLength(EAudio audio) {
    std::shared_ptr<const AudioClip> clip;
    if (!Validate() || !Instance()->GetClip(audio, clip)) return 0;
    return clip->Length();
}

ORVEL_REGISTER_COMPONENT(AudioPlayer) {
    type.Field("clips", &AudioPlayer::clips);
    type.Field("source", &AudioPlayer::source);
}

}  // namespace Orvel::Core
