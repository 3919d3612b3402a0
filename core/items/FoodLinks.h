#pragma once
// What food items ask of the places they are dropped in and of the toys that deal with eaten food.
namespace Orvel::Core {

class FoodItem;

// A marker: a target whose object carries a component implementing it takes food without eating
// it (an oven keeps the food it is given).
class IEatIgnore {
public:
    virtual ~IEatIgnore() = default;
};

// Told when a food item whose eaten action is Callback has been eaten. Must be a component.
class IFoodItemCallbacks {
public:
    virtual ~IFoodItemCallbacks() = default;
    virtual void OnEaten(FoodItem& item) = 0;
};

}  // namespace Orvel::Core
