#pragma once
// What a figure needs of food, drinks and their sounds, as contracts: food items call the figure
// as an IEater, and the world's food sound player (registered in FoodSoundsSlot) plays the sounds.
// With no sound player the figure still eats and drinks, silently.
#include <cstdint>

#include "core/characters/ECharacter.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/services/Services.h"

namespace Orvel::Core {

// Kinds of food; they choose the eating sounds. No yum after soup.
enum class EFoodType : int32_t {
    Cruncy = 0,
    Fruit = 1,
    Gooey = 2,
    Apple = 20,
    Soup = 21,
};

enum class EDrink : int32_t {
    Default = 0,
};

// The crumbs of one bite: a whole count from minCount up to but not including maxCount.
struct EmitSettings {
    int minCount = 2;
    int maxCount = 5;
    Color color{1, 1, 1, 1};
    Vec3 size{0.2f, 0.2f, 0.2f};
    float lifetime = 1.5f;
};

// Something food can be given to.
class IEater {
public:
    virtual ~IEater() = default;
    virtual bool canEat() const = 0;
    virtual void Eat(EFoodType type, const EmitSettings& settings, int repeat, Vec2 delayRange) = 0;
};

// Plays eating and drinking sounds; each answers the sound's length in seconds, 0 when silent.
class IFoodSounds {
public:
    virtual ~IFoodSounds() = default;
    virtual float PlayFood(ECharacter character, EFoodType type, float pitch) = 0;
    virtual float PlayDrink(ECharacter character, EDrink type, float pitch) = 0;
};

// The world's food sound player, a component implementing IFoodSounds.
struct FoodSoundsSlot : Service {
    Ref<Component> player;
    IFoodSounds* Get() const { return dynamic_cast<IFoodSounds*>(player.Get()); }
};

}  // namespace Orvel::Core
