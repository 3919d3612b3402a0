/*
 * Picks and plays the sounds for picking up, eating and drinking. OnCreate must run first: it
 * publishes the component in the world's services and turns the scene lists into lookups from type
 * to index. The static calls then find the running world's player, log when there is none, and
 * pass on to the instance methods, which look up the type, draw a clip from its queue and hand it
 * to the audio player. Entries are found by index, so the lists must not be reordered or shortened
 * after creation.
 */
#include "core/audio/FoodSoundsPlayer.h"

#include <string>

#include "core/audio/AudioPlayer.h"
#include "core/audio/FoodSoundsFields.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Services.h"
#include "platform/world/World.h"

namespace Orvel::Core {

namespace {

// The pointer returned leads into map itself, so it holds only until the map is changed; null
// means the key is not there.
template <class Key>
const size_t* Lookup(const std::vector<std::pair<Key, size_t>>& map, Key key) {
    for (const auto& [k, index] : map)
        if (k == key) return &index;
    return nullptr;
}

// Maps each entry's key to its index; a key seen before is reported and the first one kept.
template <class Entry, class KeyOf>
void BuildMap(const AudioFoodPlayer& player, const char* field, const std::vector<Entry>& entries, KeyOf keyOf,
              std::vector<std::pair<decltype(keyOf(entries[0])), size_t>>& map) {
    map.clear();
    map.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto key = keyOf(entries[i]);
        if (Lookup(map, key)) {
            Log::Error("AudioFoodPlayer on '", player.GetObject().Name(), "': ", field, "[", i, "] repeats ",
                       EnumToName(key), "; the first entry is kept");
            continue;
        }
        // i is the position in entries, not in map: when entry 1 repeats entry 0, entry 2 lands at
        // map position 1 but still stores 2.
        map.emplace_back(key, i);
    }
}

}  // namespace

AudioFoodPlayer* AudioFoodPlayer::Instance() {
    const Services* services = Services::Running();
    const FoodSoundsSlot* slot = services ? services->Find<FoodSoundsSlot>() : nullptr;
    // The slot holds a plain component reference, so the cast gives null for an empty slot as well
    // as for a component of another class.
    return slot ? dynamic_cast<AudioFoodPlayer*>(slot->player.Get()) : nullptr;
}

AudioFoodPlayer* AudioFoodPlayer::Validate() {
    AudioFoodPlayer* player = Instance();
    if (!player) Log::Error("No AudioFoodPlayer available!");
    return player;
}

void AudioFoodPlayer::OnCreate() {
    GetObject().GetWorld()->GetServices().Get<FoodSoundsSlot>().player = Ref<Component>(this);

    for (size_t f = 0; f < foodAudios.size(); ++f) {
        FoodAudio& food = foodAudios[f];
        food.hasPerCharacter = !food.overrides.empty();
        // Index 0 is a real override, so the array's initial zeros cannot mean "none"; without
        // this fill, figures with no set of their own would get the first one's clips.
        food.perCharacter.fill(-1);
        for (size_t i = 0; i < food.overrides.size(); ++i) {
            const ECharacter character = food.overrides[i].character;
            const auto slot = static_cast<size_t>(character);
            // A negative character turns into a huge slot in the unsigned cast, so the one
            // comparison with the size covers both ends.
            if (character == ECharacter::Any || slot >= food.perCharacter.size()) {
                Log::Error("AudioFoodPlayer on '", GetObject().Name(), "': foodAudios[", f, "].overrides[", i,
                           "] is for ", EnumToName(character), ", which never has sounds of its own");
                continue;
            }
            if (food.perCharacter[slot] >= 0) {
                Log::Error("AudioFoodPlayer on '", GetObject().Name(), "': foodAudios[", f, "].overrides[", i,
                           "] repeats ", EnumToName(character), "; the first entry is kept");
                continue;
            }
            food.perCharacter[slot] = static_cast<int8_t>(i);
        }
    }
    BuildMap(*this, "foodSelectAudios", foodSelectAudios, [](const FoodSelectAudio& e) { return e.foodType; },
             foodSelectAudioMappings_);
    BuildMap(*this, "foodAudios", foodAudios, [](const FoodAudio& e) { return e.foodType; }, foodAudioMappings_);
    BuildMap(*this, "drinkAudios", drinkAudios, [](const DrinkAudio& e) { return e.drink; }, drinkAudioMappings_);
}

void AudioFoodPlayer::PlaySelect(EFoodType type) {
    if (AudioFoodPlayer* player = Validate()) player->PlaySelectHere(type);
}

float AudioFoodPlayer::Play(ECharacter character, EFoodType type, float pitch) {
    AudioFoodPlayer* player = Validate();
    return player ? player->PlayFood(character, type, pitch) : 0;
}

float AudioFoodPlayer::Play(ECharacter character, EDrink type, float pitch) {
    AudioFoodPlayer* player = Validate();
    return player ? player->PlayDrink(character, type, pitch) : 0;
}

void AudioFoodPlayer::PlaySelectHere(EFoodType type) {
    const size_t* index = Lookup(foodSelectAudioMappings_, type);
    if (!index) return;
    AudioPlayer::Play(foodSelectAudios[*index].clips.Fetch().Shared(), 0, 1, 1);
}

float AudioFoodPlayer::PlayFood(ECharacter character, EFoodType type, float pitch) {
    const size_t* index = Lookup(foodAudioMappings_, type);
    if (!index) return 0;
    // This has to be a reference: the draws below work on the entry's own queues, and a copy would
    // forget what was drawn before.
    FoodAudio& food = foodAudios[*index];
    // An empty chance queue means every bite sounds.
    if (food.chance.DataCount() > 0 && !food.chance.Fetch()) return 0;
    // The chance draw has already passed here, so a silent bite uses up no clip.
    QueueAudioClip* own = food.ClipsOf(character);
    QueueAudioClip& clips = own ? *own : food.clips;
    return AudioPlayer::Play(clips.Fetch().Shared(), 0, pitch, 1);
}

float AudioFoodPlayer::PlayDrink(ECharacter, EDrink type, float pitch) {
    const size_t* index = Lookup(drinkAudioMappings_, type);
    if (!index) return 0;
    return AudioPlayer::Play(drinkAudios[*index].clips.Fetch().Shared(), 0, pitch, 1);
}

// The lookups are not registered, since OnCreate rebuilds them from these three lists.
ORVEL_REGISTER_COMPONENT(AudioFoodPlayer) {
    type.Field("foodSelectAudios", &AudioFoodPlayer::foodSelectAudios)
        .Field("foodAudios", &AudioFoodPlayer::foodAudios)
        .Field("drinkAudios", &AudioFoodPlayer::drinkAudios);
}

}  // namespace Orvel::Core
