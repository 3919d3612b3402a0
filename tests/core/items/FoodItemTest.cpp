/*
 * Food is carried to mouths and other places as a finger would carry it, and the tests read what
 * became of it: the object, its recorded drop target, the crumbs, the figure's states and the
 * sounds played. A test makes food with Food(), lets it settle and then feeds it, or splits that
 * into CarryTo() and Release() when something must be read before the finger lets go. OvenTarget
 * and EatenJournal write into name lists that are compared in order. The last group loads FoodItem
 * from scene text instead and checks its fields and the errors logged.
 */
#include <gmock/gmock.h>

#include "core/items/FoodEmitSettingsField.h"
#include "platform/data/SceneFile.h"
#include "tests/core/items/FoodFixture.h"

namespace Orvel::Core::Testing {
namespace {

using ::testing::IsEmpty;
using Names = std::vector<std::string>;

// A place that takes food and keeps it uneaten, as an oven does: it completes at once and notes
// when the food leaves it.
class OvenTarget : public DropTarget<EFoodGroup> {
public:
    // Must be set before the first drop: both handlers write through it without a null check.
    // Oven() points it at the fixture's list.
    Names* journal = nullptr;
    bool HandleDrop(SceneObject& go, IDropable<EFoodGroup>& dropable) override {
        journal->push_back("took " + go.Name());
        // The side None reads as no particular hand, so no hold point shifts the food from where
        // it was let go.
        OnDrop(go, dropable, DropData(EHoldSide::None));
        return true;
    }
    void HandleDropRemoved(SceneObject& go, IDropable<EFoodGroup>&) override { journal->push_back("lost " + go.Name()); }
};
// Carries no data: being an IEatIgnore component on the place is all that tells food not to be
// eaten there.
class EatIgnoreMarker : public Component, public IEatIgnore {};

// Records the callback and nothing more; the food itself is left untouched, so a test can see what
// state it is in after being eaten.
class EatenJournal : public Component, public IFoodItemCallbacks {
public:
    Names* journal = nullptr;
    void OnEaten(FoodItem& item) override { journal->push_back("eaten " + item.GetObject().Name()); }
};

// What the places write into; a base, so it outlives the world (a food still held when the world
// goes is let go over its place).
struct PlaceJournal {
    Names places;
};

// Bases are destroyed in reverse order, so with PlaceJournal first its list is still alive while
// FoodTest and its world go down.
class FoodItemTest : protected PlaceJournal, public FoodTest {
protected:
    // An oven box behind the food's path (it loses the main hit to food held over it).
    OvenTarget& Oven(Vec2 at, bool ignoresEating = true) {
        // Moved back to z -1 while food starts at z 0.
        SceneObject& box = Box("Oven", {at.x, at.y, -1}, {1.5f, 1.5f});
        if (ignoresEating) box.AddComponent<EatIgnoreMarker>();
        auto& oven = box.AddComponent<OvenTarget>();
        oven.journal = &places;
        return oven;
    }
    // Both flags are required: remote control by itself does not tell that the controller holds
    // the food exclusively.
    bool HeldByAFinger(FoodItem& food) {
        auto* body = food.GetObject().GetComponent<PhysicsObject>();
        return body->isRemoteControlled() && body->isExclusiveControl();
    }
};

// Only an apple sounds when picked up, the first time since it was switched on.
TEST_F(FoodItemTest, AnAppleSoundsOnItsFirstPickUpOnlyUntilSwitchedOffAndOn) {
    struct Case {
        const char* name;
        EFoodType type;
        // One entry per round; an empty string means that round's sounds did not include AppleUp.
        Names firstThenSecondThenAfterReenabling;
    };
    const Case cases[] = {{"Apple", EFoodType::Apple, {"AppleUp", "", "AppleUp"}}, {"Carrot", EFoodType::Cruncy, {"", "", ""}}};
    // The cases do not remove their food, so each gets its own spot. Three carries of 0.3 take the
    // apple from -4 to about -3.1, short of the carrot's -2.
    float x = -4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FoodItem& food = Food(c.name, {x, -1.5f}, {.type = c.type});
        x += 2;
        Settle();
        Names heard;
        // Rounds 0 and 1 are plain pick-ups; round 2 first switches the food off and on, which
        // should make the apple sound again.
        for (int round = 0; round < 3; ++round) {
            if (round == 2) {
                food.GetObject().SetActive(false);
                // Switching off is what clears the flag, so it is checked before the object is
                // switched on again.
                EXPECT_FALSE(food.appleHaxx());
                food.GetObject().SetActive(true);
                world.StepSeconds(1);
            }
            // Marks the end of the record so far, so that PlayedSince() returns this round's
            // sounds alone.
            const size_t before = Played().size();
            Feed(food, Center(*food.collider()) + Vec2{0.3f, 0});
            world.StepSeconds(1);
            const Names now = PlayedSince(before);
            // Other sounds, such as the grab, may be in the list too, so it is only searched for
            // AppleUp and not compared whole.
            heard.push_back(std::find(now.begin(), now.end(), "AppleUp") != now.end() ? "AppleUp" : "");
        }
        EXPECT_EQ(heard, c.firstThenSecondThenAfterReenabling);
    }
}

// What happens to eaten food, by its eaten action, and what the place keeps recorded.
TEST_F(FoodItemTest, EatenFoodIsDestroyedHiddenOrLeftToItsCallbacks) {
    struct Case {
        EFoodEatenAction action;
        bool withCallbacks;
        // State a second after the release. The value of active is read only when exists is true,
        // so it has no effect in the Destroy row.
        bool exists, active;
        Names told;
    };
    // The two Callback rows differ only in whether a listener is set: without one the food still
    // stays active at the mouth, and nobody is told.
    const Case cases[] = {{EFoodEatenAction::Destroy, false, false, false, {}},
                          {EFoodEatenAction::Hide, false, true, false, {}},
                          {EFoodEatenAction::Callback, true, true, true, {"eaten Cookie"}},
                          {EFoodEatenAction::Callback, false, true, true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumToName(c.action)) + (c.withCallbacks ? " with callbacks" : ""));
        Character& figure = RealFigure("Cat", {0, -1.5f});
        FoodItem& food = Food("Cookie", {2, -1.5f}, {.eatenAction = c.action});
        Names told;
        auto& callbacks = world.CreateObject("Toy").AddComponent<EatenJournal>();
        callbacks.journal = &told;
        if (c.withCallbacks) food.SetCallbacks(&callbacks);
        // Goes empty when the object is destroyed, which makes it the guard for each later use of
        // food: in the Destroy case that reference is dead after the meal.
        const Ref<SceneObject> object(&food.GetObject());
        Settle();
        CarryTo(food, Mouth(figure));
        // Read between carrying and releasing, because after the release the food may already be
        // gone or hidden.
        const Vec2 releasedAt = Center(*food.collider());
        Release();
        // The meal starts with the release itself, whatever the eaten action; the default of 3
        // bites gives it something to eat.
        EXPECT_TRUE(figure.IsEating());
        world.StepSeconds(1);
        EXPECT_EQ(static_cast<bool>(object), c.exists);
        EXPECT_EQ(told, c.told);
        if (object) {
            EXPECT_EQ(object->ActiveSelf(), c.active);
            // Holds for hidden food as well as for food left to its callbacks: being eaten does
            // not clear the recorded target.
            EXPECT_EQ(food.dropTarget(), figure.GetObject().GetComponent<FoodDropTarget>()) << "recorded as in the mouth";
            if (c.active) {
                EXPECT_NEAR(Center(*food.collider()).x, releasedAt.x, 1e-4f) << "left where it was eaten";
                EXPECT_NEAR(Center(*food.collider()).y, releasedAt.y, 1e-4f);
                EXPECT_FALSE(HeldByAFinger(food)) << "the finger that let go holds it no more";
            }
        }
        // The next case puts its figure and food on the same spots, so leftovers would overlap
        // them and could be picked up or fed instead.
        if (object) world.Destroy(*object);
        world.Destroy(figure.GetObject());
        world.Step();
    }
}

// Food left at a mouth with no callbacks is not kept held by the finger that let go of it: a toy
// can take it over.
TEST_F(FoodItemTest, FoodLeftAtTheMouthCanBeTakenOver) {
    Character& figure = RealFigure("Wolf", {0, -1.5f});
    // Callback keeps the object alive, and repeat 0 leaves no meal running, so the release of the
    // finger's control is looked at by itself.
    FoodItem& food = Food("Bone", {2, -1.5f}, {.eatenAction = EFoodEatenAction::Callback, .repeat = 0});
    Settle();
    Feed(food, Mouth(figure));
    auto* body = food.GetObject().GetComponent<PhysicsObject>();
    SceneObject& toy = world.CreateObject("Toy");
    // Succeeds only if the finger gave up its control on release; the log is checked too, since a
    // refused takeover would be reported there.
    EXPECT_TRUE(body->TakeControl(&toy));
    EXPECT_FALSE(world.log.Contains(LogLevel::Warning, "PhysicsObject is already controlled!"));
    EXPECT_TRUE(body->ReleaseControl(&toy, true, false));
    EXPECT_FALSE(figure.IsEating()) << "repeat 0: nothing to eat";
    EXPECT_NE(food.dropTarget(), nullptr);
}

// The eaten action is still carried out with repeat 0: the default Destroy removes the object, but
// the figure never enters Eat, no crumbs are emitted and the pick-up is the only sound.
TEST_F(FoodItemTest, NoBitesLeftMeansTheFoodGoesWithoutAMeal) {
    Character& figure = RealFigure("Pig", {0, -1.5f});
    FoodItem& food = Food("Crumb", {2, -1.5f}, {.repeat = 0});
    const Ref<SceneObject> object(&food.GetObject());
    Settle();
    const size_t before = Played().size();
    std::vector<std::string> states;
    Feed(food, Mouth(figure));
    const std::vector<std::string> seen = StatesOver(figure, 30);
    EXPECT_FALSE(object);
    EXPECT_FALSE(figure.IsEating());
    EXPECT_THAT(seen, ::testing::Not(::testing::Contains("Eat")));
    EXPECT_EQ(figure.eatParticles->ParticleCount(), 0);
    EXPECT_EQ(PlayedSince(before), (Names{"GenericGrab"}));
}

// A place marked to ignore eating keeps the food as it is until a finger takes it out again.
TEST_F(FoodItemTest, APlaceThatIgnoresEatingKeepsTheFoodUntilItIsPickedUp) {
    OvenTarget& oven = Oven({0, -1});
    FoodItem& food = Food("Pizza", {3, -1.5f}, {.type = EFoodType::Gooey});
    const Ref<SceneObject> object(&food.GetObject());
    Settle();
    const size_t before = Played().size();
    Feed(food, {0, -1});
    world.StepSeconds(1);
    // Fatal on failure, because the lines below use food, which would be a dead reference if the
    // oven had let it be eaten.
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(food.dropTarget(), &oven);
    EXPECT_EQ(places, (Names{"took Pizza"}));
    EXPECT_EQ(PlayedSince(before), (Names{"GenericGrab"})) << "no drop sound, no eating sound";
    EXPECT_FALSE(HeldByAFinger(food));
    // Pressing on the food where it lies takes it out of the oven: the place is told once, after
    // the earlier "took", and the food forgets its target.
    Down(Center(*food.collider()));
    world.Step(2);
    EXPECT_EQ(places, (Names{"took Pizza", "lost Pizza"}));
    EXPECT_EQ(food.dropTarget(), nullptr);
}

// A place that is not a figure and does not ignore eating takes food without a mouth test.
TEST_F(FoodItemTest, APlaceWithoutAFigureTakesFoodAnywhereOverIt) {
    OvenTarget& plate = Oven({0, -1}, false);
    // Hide leaves the object in the world, so its target and its switched-off state can still be
    // read after it is eaten.
    FoodItem& food = Food("Cake", {3, -1.5f}, {.eatenAction = EFoodEatenAction::Hide});
    Settle();
    // Lies 0.6 to the right of and 0.6 above the place's position, well away from its middle, to
    // show that no mouth-sized spot has to be hit.
    Feed(food, {0.6f, -0.4f});
    EXPECT_EQ(food.dropTarget(), &plate);
    EXPECT_FALSE(food.GetObject().ActiveSelf()) << "hidden as if eaten";
}

// The food has the default Destroy action, so finding it still active a second later proves that
// it was not eaten.
TEST_F(FoodItemTest, ADisabledMouthTakesNothing) {
    Character& figure = RealFigure("Bird3", {0, -1.5f});
    figure.GetObject().GetComponent<FoodDropTarget>()->SetDisableDropable(true);
    FoodItem& food = Food("Seed", {2, -1.5f});
    Settle();
    Feed(food, Mouth(figure));
    world.StepSeconds(1);
    EXPECT_TRUE(food.GetObject().ActiveInHierarchy());
    EXPECT_FALSE(figure.IsEating());
}

// The crumb colour is kept in 8-bit steps, and the crumbs come out in it.
TEST_F(FoodItemTest, TheEmitColourIsKeptInEightBitSteps) {
    struct Case {
        Color given, kept;
    };
    // Each component is clamped to 0..1 and rounded to the nearest 1/255: 0.5 gives 127.5, kept as
    // 128; 0.25 gives 63.75, kept as 64; 0.999 gives 254.7, kept as 255, which is 1; 0.001 gives
    // 0.255, kept as 0. The last row's -1 and 2 end at 0 and 1.
    const Case cases[] = {{{0.5f, 0.25f, 1, 1}, {128 / 255.0f, 64 / 255.0f, 1, 1}},
                          {{0.1f, 0.999f, 0, 0.5f}, {26 / 255.0f, 1, 0, 128 / 255.0f}},
                          {{-1, 2, 0.001f, 1}, {0, 1, 0, 1}}};
    Character& figure = RealFigure("Cat", {0, -1.5f});
    for (const Case& c : cases) {
        // A single bite, so a single burst is expected from each candy.
        FoodItem& candy = Food("Candy", {2, -1.5f}, {.repeat = 1});
        candy.SetEmitColor(c.given);
        EXPECT_EQ(candy.emitSettings.color, c.kept);
        Settle();
        std::vector<CrumbBurst> bursts;
        Feed(candy, Mouth(figure));
        // The first crumbs are out as soon as the food is released, so the burst is noted without
        // stepping further.
        NoteBurst(figure, bursts);
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(bursts[0].color, c.kept);
        // Longer than the default crumb lifetime of 1.5 seconds. The list of bursts starts empty
        // in each case, so old crumbs still in the air could be taken for the next candy's burst.
        world.StepSeconds(2);
    }
}

// Without its FoodItem the object is a plain toy again: carried to a mouth it falls with the drop sound.
TEST_F(FoodItemTest, FoodWhoseItemWasRemovedIsAPlainToy) {
    Character& figure = RealFigure("Pig", {0, -1.5f});
    FoodItem& food = Food("Plum", {2, -1.5f}, {.type = EFoodType::Apple});
    // Taken before the item is destroyed, since food cannot be used afterwards. Only the component
    // goes; the object keeps its body, collider and draggable.
    SceneObject& plum = food.GetObject();
    world.Destroy(food);
    Settle();
    const size_t before = Played().size();
    const Vec2 grip = Center(*plum.GetComponent<Collider>());
    Down(grip);
    // CarryTo() needs a FoodItem, so the drag is spelled out here; it ends with the finger, not
    // the collider's centre, at the mouth.
    Drag(grip, grip + (Mouth(figure) - grip), 6);
    Up(Mouth(figure));
    world.StepSeconds(1.5f);
    EXPECT_TRUE(plum.ActiveInHierarchy());
    EXPECT_FALSE(figure.IsEating());
    // Although it was made as an apple there is no AppleUp: that sound went with the item.
    EXPECT_EQ(PlayedSince(before), (Names{"GenericGrab", "GenericDrop"}));
}

// Scene data: every field by name; crumb settings out of range name the field.
class FoodItemData : public FoodTest {
protected:
    // Loads a scene with one cake whose FoodItem has the given JSON object as its fields. The log
    // is cleared first, so what it holds afterwards comes from this load. Returns null when the
    // cake or its item was not made.
    FoodItem* Load(const std::string& fields) {
        world.log.Clear();
        LoadSceneText(world,
                      R"({ "objects": [ { "name": "Cake", "components": [ { "type": "Rigidbody" },
                          { "type": "BoxCollider", "fields": { "size": [0.4, 0.4], "isTrigger": true } },
                          { "type": "PhysicsObject" }, { "type": "PhysicsDraggable" },
                          { "type": "FoodItem", "fields": )" +
                          fields + " } ] } ] }",
                      "Food.json");
        // A test may load several scenes, each with a root named Cake, so the newest one is
        // searched.
        SceneObject* cake = world.LoadedScenes().back()->FindRoot("Cake");
        return cake ? cake->GetComponent<FoodItem>() : nullptr;
    }
};

TEST_F(FoodItemData, FieldsAreReadByName) {
    FoodItem* cake = Load(R"({ "group": "Food", "foodType": "Gooey", "eatenAction": "Hide", "repeat": 5,
        "delayRange": [0.2, 0.3], "emitSettings": { "minCount": 1, "maxCount": 3, "color": [1, 0.5, 0, 1],
        "size": [0.1, 0.1, 0.1], "lifetime": 2 } })");
    ASSERT_TRUE(cake);
    // An empty log shows that no name or value was refused. The first entry is read only when the
    // check fails, so indexing it is fine.
    EXPECT_TRUE(world.log.Entries().empty()) << world.log.Entries()[0].text;
    EXPECT_EQ(cake->foodType, EFoodType::Gooey);
    EXPECT_EQ(cake->eatenAction, EFoodEatenAction::Hide);
    EXPECT_EQ(cake->repeat, 5);
    EXPECT_EQ(cake->delayRange, (Vec2{0.2f, 0.3f}));
    EXPECT_EQ(cake->emitSettings.minCount, 1);
    EXPECT_EQ(cake->emitSettings.maxCount, 3);
    // Loading rounds as SetEmitColor() does: 0.5 becomes 128/255.
    EXPECT_EQ(cake->emitSettings.color, (Color{1, 128 / 255.0f, 0, 1})) << "in 8-bit steps";
    EXPECT_FLOAT_EQ(cake->emitSettings.size.y, 0.1f);
    EXPECT_FLOAT_EQ(cake->emitSettings.lifetime, 2);
    EXPECT_NE(cake->collider(), nullptr);
}

// An empty field object must leave each default in place; the bad-value test below relies on the
// same numbers.
TEST_F(FoodItemData, DefaultsAreThoseOfFreshFood) {
    FoodItem* cake = Load("{}");
    ASSERT_TRUE(cake);
    EXPECT_EQ(cake->group, EFoodGroup::Food);
    EXPECT_EQ(cake->eatenAction, EFoodEatenAction::Destroy);
    EXPECT_EQ(cake->repeat, 3);
    EXPECT_EQ(cake->delayRange, (Vec2{0.35f, 0.5f}));
    EXPECT_EQ(cake->emitSettings.minCount, 2);
    EXPECT_EQ(cake->emitSettings.maxCount, 5);
    EXPECT_EQ(cake->emitSettings.color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(cake->emitSettings.size, (Vec3{0.2f, 0.2f, 0.2f}));
    EXPECT_FLOAT_EQ(cake->emitSettings.lifetime, 1.5f);
}

TEST_F(FoodItemData, BadValuesAreRefusedNamingTheFieldAndTheDefaultStays) {
    struct Case {
        const char* fields;
        // A part of the expected message, not the whole of it; some rows give just the field's
        // name.
        const char* error;
    };
    // emitSettings is refused as a whole. In the row with minCount 4 and maxCount 2, the 4 is
    // valid by itself, yet minCount must still be 2 afterwards.
    const Case cases[] = {
        {R"({ "foodType": "Pizza" })", "field 'foodType': unknown enum name 'Pizza' of EFoodType"},
        {R"({ "eatenAction": "Eat" })", "field 'eatenAction': unknown enum name 'Eat' of EFoodEatenAction"},
        {R"({ "delayRange": [0.2, 1e9] })", "field 'delayRange'"},
        {R"({ "emitSettings": { "minCount": -1 } })", "field 'emitSettings': minCount -1 is out of range (from 0 to 1000)"},
        {R"({ "emitSettings": { "minCount": 4, "maxCount": 2 } })", "field 'emitSettings': maxCount 2 is below minCount 4"},
        {R"({ "emitSettings": { "color": [2, 0, 0, 1] } })", "field 'emitSettings': color component 2"},
        {R"({ "emitSettings": { "size": [0.2, 1e30, 0.2] } })", "field 'emitSettings'"},
        {R"({ "emitSettings": { "lifetime": -3 } })", "field 'emitSettings': lifetime -3"},
        {R"({ "emitSettings": { "count": 3 } })", "field 'emitSettings': unknown member 'count'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        FoodItem* cake = Load(c.fields);
        // A refused field does not stop the load: the item is made anyway, with its default in
        // that field.
        ASSERT_TRUE(cake);
        EXPECT_TRUE(world.log.Contains(LogLevel::Error, c.error)) << (world.log.Entries().empty() ? "" : world.log.Entries()[0].text);
        EXPECT_EQ(cake->emitSettings.minCount, 2);
        EXPECT_EQ(cake->emitSettings.maxCount, 5);
        EXPECT_EQ(cake->delayRange, (Vec2{0.35f, 0.5f}));
        EXPECT_EQ(cake->foodType, EFoodType::Cruncy);
    }
}

}  // namespace
}  // namespace Orvel::Core::Testing
