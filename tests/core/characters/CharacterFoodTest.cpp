/*
 * Checks eating and drinking as timed actions that run over many frames: bites and their crumbs,
 * the sounds asked for, the reactions after a meal, and what ends an action early. Tests start an
 * action on the figure, run the world for a chosen time and then read the animator state, the
 * particle count, the audio record or the journal of the fake sound player. That player is
 * installed only by the tests that need it.
 */
#include "tests/core/characters/CharacterFixture.h"

namespace Orvel::Core::Testing {
namespace {

using A = ECharacterAnimation;

// A figure with a mouth, crumbs that stay where they are emitted, and a yum sound.
class CharacterFood : public CharacterTest {
protected:
    void SetUp() override {
        // The extend callback runs while the object is still off, so the mouth, crumbs and yum
        // references are set before the figure starts.
        figure = Figure("Pig", {.extend = [&](SceneObject& o) {
                                    SceneObject& mouth = o.CreateChild("Mouth");
                                    mouth.GetTransform().SetLocalPosition({0.3f, 1.5f, 0});
                                    auto& box = mouth.AddComponent<BoxCollider>();
                                    box.SetSize({0.2f, 0.2f});
                                    box.SetIsTrigger(true);
                                    auto& crumbs = o.CreateChild("Crumbs").AddComponent<ParticleSystem>();
                                    crumbs.playOnAwake = false;
                                    // No crumbs come by themselves, and each lives 100 seconds,
                                    // longer than a test runs, so the particle count is the sum of
                                    // the bites so far.
                                    crumbs.emissionRate = 0;
                                    crumbs.startSpeed = {0, 0};
                                    crumbs.startLifetime = {100, 100};
                                    crumbs.shapeRadius = 0;
                                    auto& yum = o.CreateChild("Yum").AddComponent<AudioSource>();
                                    yum.SetClip(Orvel::Testing::SineClip("Yum", 550, 0.2f));
                                    auto& c = *o.GetComponent<Character>();
                                    c.mouthCollider = Ref<Collider>(&box);
                                    c.eatParticles = Ref<ParticleSystem>(&crumbs);
                                    c.yumAudio = Ref<AudioSource>(&yum);
                                    // The four pitch ranges do not overlap, so a pitch tells which
                                    // range it was drawn from. The soup delay has equal ends and
                                    // is thus exactly 2 seconds.
                                    c.eatPitchRange = {0.8f, 1.2f};
                                    c.drinkPitchRange = {1.5f, 1.6f};
                                    c.drinkSoupPitchRange = {0.5f, 0.6f};
                                    c.drinkSoupDelayRange = {2, 2};
                                    c.yumPitchRange = {1.3f, 1.4f};
                                }});
        crumbs = figure->eatParticles.Get();
        Settle();
    }
    static EmitSettings TwoCrumbs() {
        EmitSettings s;
        s.minCount = 2;
        s.maxCount = 3;  // excluded: always two
        s.color = {1, 0, 0, 1};
        s.size = {0.3f, 0.3f, 0.3f};
        return s;
    }
    // Counts 60 frames to the second; adding 0.5 rounds to the nearest frame, so a product just
    // under a whole number does not lose one.
    void Seconds(float s) { world.Step(static_cast<int>(s * 60 + 0.5f)); }
    int Yums() { return world.GetModule<AudioEngine>().Record()->Plays("Yum"); }

    Character* figure = nullptr;
    ParticleSystem* crumbs = nullptr;
    std::vector<FoodSound> sounds;
};

class BitesTest : public CharacterFood, public ::testing::WithParamInterface<int> {};

// repeat + 1 bites, each two crumbs at the mouth in the food's colour and size.
TEST_P(BitesTest, EatsOneBiteMoreThanRepeat) {
    const int repeat = GetParam();
    figure->Eat(EFoodType::Fruit, TwoCrumbs(), repeat, {0.35f, 0.5f});
    world.Step();
    EXPECT_EQ(State(*figure), "Eat");
    // With the longest pause of 0.5 seconds, the four bites of repeat 3 take up to 2 seconds, and
    // the wait is 3.
    Seconds(0.6f * (repeat + 2));
    EXPECT_FALSE(figure->IsEating());
    ASSERT_EQ(crumbs->ParticleCount(), 2 * (repeat + 1));
    for (const auto& p : crumbs->Particles()) {
        EXPECT_NEAR(p.position.x, 0.3f, 1e-3f);
        EXPECT_NEAR(p.position.y, 1.5f, 1e-3f);
        EXPECT_FLOAT_EQ(p.size, 0.3f);
        EXPECT_FLOAT_EQ(p.color.g, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Repeats, BitesTest, ::testing::Values(0, 1, 3));

TEST_F(CharacterFood, EatingSoundsAreAskedForThisFigureAndFood) {
    FoodSoundPlayer(sounds);
    figure->Eat(EFoodType::Apple, TwoCrumbs(), 0, {0.1f, 0.1f});
    // Asked for within Eat itself: no frame has run yet.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].character, ECharacter::Pig);
    EXPECT_FALSE(sounds[0].drink);
    EXPECT_EQ(sounds[0].type, static_cast<int>(EFoodType::Apple));
    EXPECT_GE(sounds[0].pitch, 0.8f);
    EXPECT_LE(sounds[0].pitch, 1.2f);
}

// Over three meals the one-in-three draws come true once each; soup never brings a yum.
TEST_F(CharacterFood, AfterEatingOneMealInThreeBobsAndOneYums) {
    for (EFoodType food : {EFoodType::Cruncy, EFoodType::Soup}) {
        // The play record covers the whole test, so the yums of one food are the difference over
        // its three meals.
        const int yumsBefore = Yums();
        int bobs = 0;
        for (int meal = 0; meal < 3; ++meal) {
            // Longer than the Eat clip, so the figure is back in Default when the meal ends.
            figure->Eat(food, TwoCrumbs(), 0, {0.5f, 0.5f});
            // The meal ends at 0.5 seconds and a head bob lasts 0.2, so the state is read while a
            // bob would still show.
            Seconds(0.55f);
            const std::string after = State(*figure);
            EXPECT_TRUE(after == "Default" || after.rfind("HeadBob", 0) == 0) << after;
            bobs += after.rfind("HeadBob", 0) == 0;
            Seconds(1);
            figure->PlayAnimation(A::Default);
            world.Step();
        }
        EXPECT_EQ(bobs, 1);
        EXPECT_EQ(Yums() - yumsBefore, food == EFoodType::Soup ? 0 : 1);
    }
}

TEST_F(CharacterFood, ANewMealEndsTheRunningOne) {
    figure->Eat(EFoodType::Fruit, TwoCrumbs(), 5, {1, 1});
    Seconds(0.5f);
    ASSERT_EQ(crumbs->ParticleCount(), 2);
    figure->Eat(EFoodType::Fruit, TwoCrumbs(), 0, {0.1f, 0.1f});
    // Long enough for the first meal's six bites of a second each, so any still running would
    // raise the count above 2 + 2.
    Seconds(8);
    EXPECT_EQ(crumbs->ParticleCount(), 4);
    EXPECT_FALSE(figure->IsEating());
}

TEST_F(CharacterFood, SwitchingOffEndsEatingAndDrinking) {
    figure->Eat(EFoodType::Fruit, TwoCrumbs(), 5, {1, 1});
    figure->Drink(EDrink::Default);
    // One frame is far less than the half second a drink waits before its animation, so only
    // eating has shown.
    world.Step();
    figure->GetObject().SetActive(false);
    // Off and on with no frame between: both actions have to end at the switch and not be taken up
    // again.
    figure->GetObject().SetActive(true);
    EXPECT_FALSE(figure->IsEating());
    EXPECT_FALSE(figure->IsDrinking());
    const int crumbsLeft = crumbs->ParticleCount();
    Seconds(8);
    EXPECT_EQ(crumbs->ParticleCount(), crumbsLeft);
    EXPECT_EQ(figure->lastPlayedAnimation(), A::Eat);  // the drink never started
}

TEST_F(CharacterFood, DrinkingWaitsThenLastsAsLongAsItsSound) {
    FakeFoodSounds& player = FoodSoundPlayer(sounds);
    player.seconds = 1;
    const double start = world.GetTime().time;
    figure->Drink(EDrink::Default);
    Seconds(0.45f);
    EXPECT_TRUE(sounds.empty());
    Seconds(0.1f);
    EXPECT_EQ(State(*figure), "Drink");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(sounds[0].drink);
    EXPECT_NEAR(sounds[0].at - start, 0.5, 0.02);
    EXPECT_GE(sounds[0].pitch, 1.5f);
    EXPECT_LE(sounds[0].pitch, 1.6f);
    Seconds(1.1f);  // 1.65 s in: the sound and a quarter second are not over yet
    EXPECT_TRUE(figure->IsDrinking());
    // Now 1.8 seconds in, past the 0.5 of waiting, 1 of sound and 0.25 after it, 1.75 in all.
    Seconds(0.15f);
    EXPECT_FALSE(figure->IsDrinking());
}

TEST_F(CharacterFood, SoupIsADrinkThenTheSoupSoundAndNoYum) {
    FoodSoundPlayer(sounds);
    for (int i = 0; i < 3; ++i) {
        figure->DrinkSoup();
        // Each soup gives two sounds within this time, so soup i has its drink at 2 * i and its
        // own sound at 2 * i + 1.
        Seconds(3);
    }
    ASSERT_EQ(sounds.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        const FoodSound& drink = sounds[static_cast<size_t>(2 * i)];
        const FoodSound& soup = sounds[static_cast<size_t>(2 * i + 1)];
        EXPECT_TRUE(drink.drink);
        EXPECT_EQ(drink.type, static_cast<int>(EDrink::Default));
        EXPECT_FALSE(soup.drink);
        EXPECT_EQ(soup.type, static_cast<int>(EFoodType::Soup));
        EXPECT_NEAR(soup.at - drink.at, 2, 0.02);
        EXPECT_GE(soup.pitch, 0.5f);
        EXPECT_LE(soup.pitch, 0.6f);
    }
    EXPECT_EQ(Yums(), 0);
}

TEST_F(CharacterFood, ANewDrinkOfEitherKindEndsTheRunningOne) {
    FoodSoundPlayer(sounds);
    figure->DrinkSoup();
    // The first drink sound has come, but the soup's, due 2 seconds after it, has not.
    Seconds(1);
    figure->Drink(EDrink::Default);
    Seconds(3);
    // The soup's own sound never came.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_TRUE(sounds[0].drink);
    EXPECT_TRUE(sounds[1].drink);
}

TEST_F(CharacterFood, WithoutASoundPlayerDrinkingStillEnds) {
    figure->Drink(EDrink::Default);
    Seconds(0.6f);
    EXPECT_EQ(State(*figure), "Drink");
    // This makes 0.9 seconds. A one-second sound would hold the drink until 1.75; with none it has
    // to be over well before.
    Seconds(0.3f);
    EXPECT_FALSE(figure->IsDrinking());
}

}  // namespace
}  // namespace Orvel::Core::Testing
