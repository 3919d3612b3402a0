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

AudioPlayer* AudioPlayer::Instance() {
    const Services* services = Services::Running();
    const PlayerSlot* slot = services ? services->Find<PlayerSlot>() : nullptr;
    return slot ? slot->player.Get() : nullptr;
}

void AudioPlayer::OnCreate() {
    GetObject().GetWorld()->GetServices().Get<PlayerSlot>().player = this;
    activeSources_.reserve(4);
    loops_.reserve(2);
    if (!source) {
        Log::Error("AudioPlayer on '", GetObject().Name(), "': the template field 'source' is empty; sounds stay silent");
    } else if (source->GetObject().GetComponentInChildren<AudioPlayer>(true)) {
        // Each pooled source copies the template's whole object; a player among what is copied
        // would be copied too and take over as the instance, with an empty pool, at every sound.
        Log::Error("AudioPlayer on '", GetObject().Name(), "': the template field 'source' is on '",
                   source->GetObject().Name(), "', whose copies would carry the player too; sounds stay silent");
        source = nullptr;
    }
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
    clip = index >= 0 && index < kEAudioCount ? mappings_[static_cast<size_t>(index)] : nullptr;
    if (!clip) {
        Log::Error("No audio for: ", EAudioName(audio));
        return false;
    }
    return true;
}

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
    std::shared_ptr<LoopMap> loopMap = loopOwner ? player.CreateLoopMap(audio, loopOwner) : nullptr;
    RoutineHandle routine = player.StartRoutine(player.PlayRoutine(clip, -1, delay, pitch, volume, loopMap, nullptr));
    if (loopMap) loopMap->routine = routine;
    return Duration(*clip, delay, pitch);
}

float AudioPlayer::Play(const std::shared_ptr<const AudioClip>& clip, float delay, float pitch, float volume) {
    if (!clip || !Validate()) return 0;
    AudioPlayer& player = *Instance();
    player.StartRoutine(player.PlayRoutine(clip, -1, delay, pitch, volume, nullptr, nullptr));
    return Duration(*clip, delay, pitch);
}

float AudioPlayer::Play(const std::shared_ptr<const AudioClip>& clip, int& id, std::function<void()> onDone,
                        float delay, float pitch, float volume) {
    id = -1;
    if (!Validate()) return 0;
    if (!clip) {
        Log::Error("AudioPlayer: a sound with an id was asked for without a clip");
        return 0;
    }
    AudioPlayer& player = *Instance();
    id = player.activeSourceIdCounter_++;
    player.StartRoutine(player.PlayRoutine(clip, id, delay, pitch, volume, nullptr, std::move(onDone)));
    return Duration(*clip, delay, pitch);
}

std::shared_ptr<AudioPlayer::LoopMap> AudioPlayer::CreateLoopMap(EAudio audio, const Object* loopOwner) {
    auto it = std::find_if(loops_.begin(), loops_.end(), [&](const OwnerLoops& o) { return o.owner.Get() == loopOwner; });
    if (it == loops_.end()) {
        loops_.push_back(OwnerLoops{Ref<Object>(const_cast<Object*>(loopOwner)), {}});
        it = loops_.end() - 1;
        it->list.reserve(2);
    }
    auto loopMap = std::make_shared<LoopMap>();
    loopMap->audio = audio;
    it->list.push_back(loopMap);
    return loopMap;
}

Routine AudioPlayer::PlayRoutine(std::shared_ptr<const AudioClip> clip, int id, float delay, float pitch, float volume,
                                 std::shared_ptr<LoopMap> loopMap, std::function<void()> onDone) {
    if (delay > 0) co_await Seconds(delay);
    Ref<AudioSource> held(GetSource());
    if (AudioSource* s = held.Get()) {
        s->SetClip(clip);
        s->SetPitch(pitch);
        s->SetVolume(volume);
        s->SetLoop(loopMap != nullptr);
        s->Play();
    }
    if (id >= 0) SetActiveSource(id, held.Get());
    if (loopMap) {
        // A loop keeps its source until it is stopped.
        loopMap->source = held;
    } else {
        co_await Seconds(clip->Length());
        if (AudioSource* s = held.Get()) RecycleSource(*s);
    }
    if (id >= 0) RemoveActiveSource(id);
    if (onDone) onDone();
}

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
            if (AudioSource* s = ref.Get()) s->SetVolume(0);
            return;
        }
}

void AudioPlayer::StopLoopEntry(OwnerLoops& owner, size_t index) {
    std::shared_ptr<LoopMap> entry = owner.list[index];
    owner.list.erase(owner.list.begin() + static_cast<std::ptrdiff_t>(index));
    if (AudioSource* s = entry->source.Get()) {
        s->Stop();
        RecycleSource(*s);
    } else if (entry->routine.IsValid()) {
        StopRoutine(entry->routine);  // still waiting for its delay: it never starts
    }
}

void AudioPlayer::StopLoop(EAudio audio, const Object* loopOwner) {
    if (!Validate()) return;
    AudioPlayer& player = *Instance();
    auto owner = std::find_if(player.loops_.begin(), player.loops_.end(),
                              [&](const OwnerLoops& o) { return loopOwner && o.owner.Get() == loopOwner; });
    if (owner == player.loops_.end()) return;
    auto entry = std::find_if(owner->list.begin(), owner->list.end(), [&](const auto& l) { return l->audio == audio; });
    if (entry == owner->list.end()) return;
    player.StopLoopEntry(*owner, static_cast<size_t>(entry - owner->list.begin()));
    if (owner->list.empty()) player.loops_.erase(owner);
}

void AudioPlayer::OnUpdate() {
    for (size_t i = loops_.size(); i-- > 0;) {
        if (loops_[i].owner) continue;
        while (!loops_[i].list.empty()) StopLoopEntry(loops_[i], 0);
        loops_.erase(loops_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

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
