#pragma once
#include <utility>
#include <vector>

#include "core/audio/FoodSoundsRecords.h"
#include "core/characters/CharacterFoodLinks.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

// Chooses the sounds of eating, drinking and picking up food, each drawn from a unique queue so
// the same clip does not come twice in a row, and plays them through the audio player. A figure
// may have eating sounds of its own for a food type; a chance queue may make some bites silent.
//
// One per world: at creation it becomes the world's food sound player (FoodSoundsSlot), which the
// figures ask while they eat and drink; the static operations reach the running world's one.
class AudioFoodPlayer : public Component, public IFoodSounds {
public:
    // Set in the scene; each food type, drink type and figure at most once in its list.
    std::vector<FoodSelectAudio> foodSelectAudios;
    std::vector<FoodAudio> foodAudios;
    std::vector<DrinkAudio> drinkAudios;

    // The pick-up sound of a food type, if it has one, at pitch 1.
    static void PlaySelect(EFoodType type);
    // An eating sound for this figure and food; its duration in seconds, 0 when silent.
    static float Play(ECharacter character, EFoodType type, float pitch = 1);
    // A drinking sound (the figure does not choose it); its duration, 0 when silent.
    static float Play(ECharacter character, EDrink type, float pitch = 1);

    // The running world's player, or null.
    static AudioFoodPlayer* Instance();

    void OnCreate() override;

    float PlayFood(ECharacter character, EFoodType type, float pitch) override;
    float PlayDrink(ECharacter character, EDrink type, float pitch) override;

private:
    static AudioFoodPlayer* Validate();
    void PlaySelectHere(EFoodType type);

    // Type to index in its list, built at creation; a handful of entries, searched in order.
    std::vector<std::pair<EFoodType, size_t>> foodSelectAudioMappings_;
    std::vector<std::pair<EFoodType, size_t>> foodAudioMappings_;
    std::vector<std::pair<EDrink, size_t>> drinkAudioMappings_;
};

}  // namespace Orvel::Core
