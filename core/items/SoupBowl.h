#pragma once
#include "core/items/FoodLinks.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

class FoodItem;

// A bowl of soup that a figure eats from and that stays: on the object of a FoodItem (food type
// Soup, eaten action Callback). Eaten, the bowl shows empty and falls back to the floor; while
// empty it gives nothing to eat; after refillDelay it is full again.
class SoupBowl : public Component, public IFoodItemCallbacks {
public:
    // Scene fields; the renderer defaults to the one on the bowl's object.
    Ref<SpriteRenderer> renderer;
    SpritePtr fullSprite;
    SpritePtr emptySprite;
    float refillDelay = 4;

    bool isFull() const { return isFull_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnEaten(FoodItem& item) override;

private:
    void Fill(bool full);
    Routine EmptiedRoutine();

    Ref<FoodItem> food_;
    int bites_ = 0;  // the food's bites when full
    bool isFull_ = true;
    RoutineHandle emptied_;
};

}  // namespace Orvel::Core
