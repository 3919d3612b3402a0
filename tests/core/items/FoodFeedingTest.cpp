#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "platform/audio/LoopbackAudioBackend.h"
#include "tests/core/items/FoodFixture.h"

namespace Orvel::Core::Testing {
namespace {

using ::testing::AnyOfArray;
using ::testing::IsEmpty;
using Names = std::vector<std::string>;

struct Meal {
    const char* name;
    const char* figure;
    EFoodType food;
    Names sounds;  // the eating sounds this figure may hear for this food
    bool yums;     // may a pleased hum follow
};

class FeedingTest : public FoodTest, public ::testing::WithParamInterface<Meal> {};

// A finger carries food to the mouth and lets go: the food is gone at once, the figure plays its
// eating animation and one eating sound of its own set, and four bites of crumbs in the food's
// colour come out at the mouth, a delay apart; then the animation ends.
TEST_P(FeedingTest, FoodDroppedOnTheMouthIsEatenBiteByBite) {
    const Meal& meal = GetParam();
    Character& figure = RealFigure(meal.figure, {0, -1.5f});
    FoodItem& food = Food("Food", {3, -1.5f}, {.type = meal.food, .crumbs = {0.8f, 0.3f, 0.1f, 1}});
    const Ref<SceneObject> foodObject(&food.GetObject());
    Settle();
    const size_t before = Played().size();
    CarryTo(food, Mouth(figure));
    const Names atPickUp = PlayedSince(before);
    EXPECT_EQ(atPickUp, meal.food == EFoodType::Apple ? (Names{"AppleUp", "GenericGrab"}) : (Names{"GenericGrab"}));

    const size_t atRelease = Played().size();
    const double released = world.GetTime().time + TestWorld::kFrame;
    std::vector<CrumbBurst> bursts;
    std::vector<std::string> states;
    Release();
    NoteBurst(figure, bursts);
    Note(figure, states);
    EXPECT_FALSE(foodObject) << "eaten food is destroyed at the end of the frame";
    EXPECT_TRUE(figure.IsEating());
    Watch(figure, 3, bursts, &states);

    const Names heard = PlayedSince(atRelease);
    ASSERT_GE(heard.size(), 1u);
    EXPECT_THAT(heard[0], AnyOfArray(meal.sounds)) << "the eating sound comes first";
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "GenericDrop"), 0) << "taken food makes no drop sound";
    for (size_t i = 1; i < heard.size(); ++i) {
        EXPECT_TRUE(meal.yums) << "no yum after " << meal.name;
        EXPECT_EQ(heard[i].rfind("Yum", 0), 0u) << heard[i];
    }
    const AudioEvent* eatPlay = nullptr;
    for (const AudioEvent& e : world.GetModule<AudioEngine>().Record()->Events())
        if (e.kind == AudioEventKind::Play && e.clip == heard[0]) eatPlay = &e;
    ASSERT_TRUE(eatPlay);
    EXPECT_GE(eatPlay->pitch, 0.9f);
    EXPECT_LE(eatPlay->pitch, 1.1f);

    ASSERT_EQ(bursts.size(), 4u) << "repeat 3 is four bites";
    EXPECT_NEAR(bursts[0].at, released, 1e-6) << "the first bite comes with the drop";
    for (size_t i = 0; i < bursts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(bursts[i].count, 2);
        EXPECT_LE(bursts[i].count, 4);
        EXPECT_NEAR(bursts[i].position.x, Mouth(figure).x, 0.1f);
        EXPECT_NEAR(bursts[i].position.y, Mouth(figure).y, 0.1f);
        EXPECT_NEAR(bursts[i].color.r, 0.8f, 1.0f / 255);
        EXPECT_NEAR(bursts[i].color.g, 0.3f, 1.0f / 255);
        EXPECT_FLOAT_EQ(bursts[i].size, 0.2f);
        if (i > 0) {
            EXPECT_GE(bursts[i].at - bursts[i - 1].at, 0.35 - 1e-6);
            EXPECT_LE(bursts[i].at - bursts[i - 1].at, 0.5 + TestWorld::kFrame);
        }
    }
    EXPECT_FALSE(figure.IsEating());
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[1], "Eat") << "from the frame after the drop";
    EXPECT_NE(State(figure), "Eat");
    // The headless renderer knows no sorting layers: that is not the figure's doing.
    for (const auto& e : world.log.Entries())
        if (e.text.find("Unknown sorting layer") == std::string::npos) EXPECT_LT(e.level, LogLevel::Warning) << e.text;
}

INSTANTIATE_TEST_SUITE_P(
    Meals, FeedingTest,
    ::testing::Values(Meal{"CatApple", "Cat", EFoodType::Apple, {"Apple1", "Apple2"}, true},
                      Meal{"PigCrunchy", "Pig", EFoodType::Cruncy, {"CrunchPig1", "CrunchPig2"}, true},
                      Meal{"BirdCrunchy", "Bird2", EFoodType::Cruncy, {"Peck1", "Peck2"}, true},
                      Meal{"WolfCrunchy", "Wolf", EFoodType::Cruncy, {"Crunch1", "Crunch2", "Crunch3"}, true},
                      Meal{"WolfGooey", "Wolf", EFoodType::Gooey, {"Gooey1", "Gooey2"}, true},
                      Meal{"Bird1Soup", "Bird1", EFoodType::Soup, {"Soup1", "Soup2"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The mouth only: food let go over the figure's feet, or beside it, falls to the floor with the
// drag's drop sound and stays free; so does a drink at the mouth.
TEST_F(FoodTest, FoodNotAtTheMouthAndDrinksFall) {
    struct Case {
        const char* name;
        EFoodGroup group;
        Vec2 offsetFromMouth;
    };
    const Case cases[] = {{"AtTheFeet", EFoodGroup::Food, {0, -1.1f}},
                          {"BesideTheHead", EFoodGroup::Food, {0.7f, 0}},
                          {"DrinkAtTheMouth", EFoodGroup::Drink, {0, 0}}};
    Character& figure = RealFigure("Pig", {0, -1.5f});
    float x = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FoodItem& food = Food(c.name, {x, -1.5f}, {.group = c.group});
        x += 1;
        Settle();
        landings.Watch(*food.GetObject().GetComponent<PhysicsObject>());
        const size_t before = Played().size();
        Feed(food, Mouth(figure) + c.offsetFromMouth);
        world.StepSeconds(1.5f);
        EXPECT_TRUE(food.GetObject().ActiveInHierarchy());
        EXPECT_EQ(food.dropTarget(), nullptr);
        EXPECT_FALSE(figure.IsEating());
        EXPECT_EQ(PlayedSince(before), (Names{"GenericGrab", "GenericDrop"}));
        EXPECT_EQ(landings.calls, (std::vector<bool>{false})) << "landed on the floor";
        EXPECT_EQ(figure.eatParticles->ParticleCount(), 0);
        landings.calls.clear();
    }
}

TEST_F(FoodTest, AFigureThatMayNotEatNowLetsTheFoodFall) {
    Character& figure = RealFigure("Cat", {0, -1.5f});
    figure.SetCanEat(false);
    FoodItem& food = Food("Carrot", {2, -1.5f});
    Settle();
    Feed(food, Mouth(figure));
    world.StepSeconds(1.5f);
    EXPECT_TRUE(food.GetObject().ActiveInHierarchy());
    EXPECT_FALSE(figure.IsEating());
    figure.SetCanEat(true);
    FoodItem& another = Food("Carrot2", {2, -1.5f});
    Settle();
    Feed(another, Mouth(figure));
    EXPECT_TRUE(figure.IsEating());
}

// Two figures side by side, each fed while the other still eats: both meals run to their end
// at once, each with its own crumbs at its own mouth and a sound of its own set.
TEST_F(FoodTest, TwoFiguresEatAtTheSameTime) {
    Character& cat = RealFigure("Cat", {-1.5f, -1.5f});
    Character& pig = RealFigure("Pig", {1.5f, -1.5f});
    FoodItem& apple = Food("Apple", {-3, -1.5f}, {.type = EFoodType::Apple, .crumbs = {1, 0, 0, 1}});
    FoodItem& carrot = Food("Carrot", {3, -1.5f}, {.type = EFoodType::Cruncy, .crumbs = {1, 0.5f, 0, 1}});
    Settle();
    const size_t before = Played().size();
    std::vector<CrumbBurst> catBursts, pigBursts;
    Feed(apple, Mouth(cat));
    NoteBurst(cat, catBursts);
    Feed(carrot, Mouth(pig));
    NoteBurst(pig, pigBursts);
    EXPECT_TRUE(cat.IsEating());
    EXPECT_TRUE(pig.IsEating());
    for (int i = 0; i < 180; ++i) {
        world.Step();
        NoteBurst(cat, catBursts);
        NoteBurst(pig, pigBursts);
    }
    ASSERT_EQ(catBursts.size(), 4u);
    ASSERT_EQ(pigBursts.size(), 4u);
    EXPECT_LT(pigBursts.front().at, catBursts.back().at) << "the meals overlap";
    for (const CrumbBurst& b : catBursts) {
        EXPECT_NEAR(b.position.x, Mouth(cat).x, 0.1f);
        EXPECT_FLOAT_EQ(b.color.g, 0);
    }
    for (const CrumbBurst& b : pigBursts) {
        EXPECT_NEAR(b.position.x, Mouth(pig).x, 0.1f);
        EXPECT_NEAR(b.color.g, 0.5f, 1.0f / 255);
    }
    Names eating;
    for (const std::string& clip : PlayedSince(before))
        if (clip != "GenericGrab" && clip != "AppleUp" && clip.rfind("Yum", 0) != 0) eating.push_back(clip);
    ASSERT_EQ(eating.size(), 2u);
    EXPECT_THAT(eating[0], AnyOfArray(Names{"Apple1", "Apple2"}));
    EXPECT_THAT(eating[1], AnyOfArray(Names{"CrunchPig1", "CrunchPig2"}));
    EXPECT_FALSE(cat.IsEating());
    EXPECT_FALSE(pig.IsEating());
}

// Meal after meal, a figure never hears the same eating sound twice in a row, even with
// another figure eating the same food in between.
TEST_F(FoodTest, AFiguresEatingSoundsNeverRepeatBackToBack) {
    Character& pig = RealFigure("Pig", {-1.5f, -1.5f});
    Character& wolf = RealFigure("Wolf", {1.5f, -1.5f});
    std::map<std::string, Names> heard;
    for (int meal = 0; meal < 6; ++meal)
        for (Character* figure : {&pig, &wolf}) {
            FoodItem& food = Food("Cookie", {4, -1.5f}, {.repeat = 1});
            Settle();
            const size_t before = Played().size();
            Feed(food, Mouth(*figure));
            world.StepSeconds(2);
            Names eating;
            for (const std::string& clip : PlayedSince(before))
                if (clip != "GenericGrab" && clip.rfind("Yum", 0) != 0) eating.push_back(clip);
            ASSERT_EQ(eating.size(), 1u) << "one eating sound a meal";
            heard[figure->GetObject().Name()].push_back(eating[0]);
        }
    for (const auto& [who, clips] : heard) {
        SCOPED_TRACE(who);
        for (size_t i = 1; i < clips.size(); ++i) EXPECT_NE(clips[i], clips[i - 1]) << "meal " << i;
        const std::set<std::string> kinds(clips.begin(), clips.end());
        EXPECT_EQ(kinds, who == "Pig" ? (std::set<std::string>{"CrunchPig1", "CrunchPig2"})
                                      : (std::set<std::string>{"Crunch1", "Crunch2", "Crunch3"}));
    }
}

// Through the mixer: quiet while the food is carried, then the first bite is heard the moment the
// food reaches the mouth.
TEST_F(FoodTest, TheFirstBiteIsAudibleWhenTheFoodIsDropped) {
    auto backend = LoopbackAudioBackend::Open();
    ASSERT_TRUE(backend);
    LoopbackAudioBackend& loopback = *backend;
    world.GetModule<AudioEngine>().UseBackend(std::move(backend));
    Character& figure = RealFigure("Wolf", {0, -1.5f});
    FoodItem& food = Food("Pie", {2, -1.5f}, {.type = EFoodType::Fruit});
    Settle();
    CarryTo(food, Mouth(figure));
    world.StepSeconds(0.4f);  // the grab sound is over
    loopback.ClearCaptured();
    world.StepSeconds(0.1f);
    EXPECT_LT(Orvel::Testing::Peak(loopback.CapturedChannel(0)), 1e-4f) << "silent while carried";
    loopback.ClearCaptured();
    Release();
    world.StepSeconds(0.1f);
    const std::vector<float> bite = loopback.CapturedChannel(0);
    EXPECT_GT(Orvel::Testing::Rms(bite), 0.01f);
    EXPECT_GT(Orvel::Testing::Peak(bite), 0.03f);
}

}  // namespace
}  // namespace Orvel::Core::Testing
