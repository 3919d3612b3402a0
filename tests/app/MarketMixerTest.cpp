// The smoothie mixer in the Market as a child plays it: fruit from the stall's boxes into the jug,
// the mix, the pour, and the glass handed to a figure who drinks it.
#include <gmock/gmock.h>

#include <algorithm>

#include "core/items/ItemHoldable.h"
#include "core/items/ItemHoldableDropTarget.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/app/MarketMixerFixture.h"

namespace Orvel::App::Testing {
namespace {

using Game::MixerPhase;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MarketMixer : public MarketMixerTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(loaded);
        ASSERT_TRUE(servicesLoaded);
    }
    Game::Mixer& m() { return f.TheMixer(); }
    float Mix() { return m().mixDelay + m().mixDuration + m().mixStopDuration + 0.1f; }

    Game::Testing::MixerDriver f = Finger();
};

// A banana and a strawberry from the stall go into the jug; the lid closed, the mix runs and the
// jug fills with their blended colour; poured into the glass, the glass is carried to the cat,
// who takes it in a hand and drinks with a gulp.
TEST_F(MarketMixer, BananaAndStrawberryBecomeADrinkTheCatDrinks) {
    Core::Character& cat = Figure("Cat", {23.5f, 2.2f});
    f.DropFruit("Banana");
    f.DropFruit("Strawberry");
    ASSERT_EQ(m().contents().size(), 2u);
    ASSERT_TRUE(f.Lid().isOpen());

    size_t mark = AudioMark();
    f.Tap(f.CenterOf(f.Lid().GetObject()));
    EXPECT_EQ(m().phase(), MixerPhase::Mixing);
    world().StepSeconds(m().mixDelay + m().mixDuration / 2);
    EXPECT_THAT(PlayedSince(mark), ElementsAre("MixerLidClose", "MixerSwitch", "MixerMotor"));
    auto* whirl = f.Part("Mixer/Jug/Whirl").GetComponent<ParticleSystem>();
    EXPECT_TRUE(whirl->IsPlaying());
    EXPECT_GT(whirl->ParticleCount(), 0);
    // Banana (1, 0.88, 0.3) and strawberry (0.9, 0.2, 0.22): the average (0.95, 0.54, 0.26),
    // saturation 0.726 x 1.1, value 0.95 x 0.85, at the jug's alpha.
    const Color liquid = f.Liquid().color;
    EXPECT_NEAR(liquid.r, 0.8075f, 1e-3f);
    EXPECT_NEAR(liquid.g, 0.4242f, 1e-3f);
    EXPECT_NEAR(liquid.b, 0.1624f, 1e-3f);
    EXPECT_FLOAT_EQ(liquid.a, 0.85f);
    for (const auto& p : whirl->Particles()) {
        const bool banana = std::abs(p.color.g - 0.88f) < 1e-4f, strawberry = std::abs(p.color.g - 0.2f) < 1e-4f;
        EXPECT_TRUE(banana || strawberry) << "the whirl spins in the fruits' colours";
    }
    world().StepSeconds(m().mixDuration / 2 + m().mixStopDuration + 0.1f);
    ASSERT_EQ(m().phase(), MixerPhase::WaitingForPour);
    EXPECT_FLOAT_EQ(f.Liquid().GetTransform().LocalScale().y, 1) << "a full jug";

    mark = AudioMark();
    Game::Smoothie* glass = f.Glass();
    ASSERT_NE(glass, nullptr);
    SceneObject& drink = glass->GetObject();
    f.Pour();
    world().StepSeconds(m().transferDuration + 0.1f);
    EXPECT_THAT(PlayedSince(mark), Contains("MixerPour"));
    EXPECT_EQ(m().phase(), MixerPhase::Ready);
    EXPECT_EQ(drink.Find("Mask/Drink")->GetComponent<SpriteRenderer>()->color, liquid);

    mark = AudioMark();
    const Vec3 chest = cat.GetCenter();
    f.Stroke(f.CenterOf(drink), {chest.x, chest.y});
    world().Step();
    const auto* hands = cat.GetObject().GetComponent<Core::ItemHoldableDropTarget>();
    const auto* held = drink.GetComponent<Core::ItemHoldable>();
    EXPECT_TRUE(hands->GetHandInfo(true).item == held || hands->GetHandInfo(false).item == held) << "in a hand";
    EXPECT_EQ(held->dropTarget(), hands);
    world().StepSeconds(0.6f);
    EXPECT_TRUE(cat.IsDrinking());
    const auto heard = PlayedSince(mark);
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const std::string& s) { return s.find("Gulp") != std::string::npos; }))
        << "a gulp";
    EXPECT_NE(f.Glass(), nullptr) << "an empty glass stands ready for the next mix";
    EXPECT_NE(&f.Glass()->GetObject(), &drink);
    EXPECT_TRUE(Problems().empty()) << Problems();
}

// The switch does nothing while the jug is empty.
TEST_F(MarketMixer, TheSwitchOfAnEmptyJugDoesNothing) {
    const size_t mark = AudioMark();
    f.Tap(f.CenterOf(f.Switch()));
    world().StepSeconds(Mix());
    EXPECT_EQ(m().phase(), MixerPhase::Ready);
    EXPECT_FLOAT_EQ(f.Switch().GetTransform().LocalRotation(), 0);
    EXPECT_THAT(PlayedSince(mark), IsEmpty());
    EXPECT_FLOAT_EQ(f.Liquid().GetTransform().LocalScale().y, 0);
}

// Fruit after fruit until the jug is full to the top: it closes by itself and runs once the
// switch is pressed.
TEST_F(MarketMixer, AJugFullToTheTopStartsByItself) {
    const char* fruit[] = {"Kiwi", "Blueberry", "Banana", "Strawberry"};
    int dropped = 0;
    while (m().phase() == MixerPhase::Ready && dropped < 16) f.DropFruit(fruit[dropped++ % 4], 1.5f);
    ASSERT_EQ(m().phase(), MixerPhase::Mixing) << "after " << dropped;
    EXPECT_FALSE(f.Lid().isOpen());
    EXPECT_TRUE(f.Lid().isLocked());
    const size_t mark = AudioMark();
    f.Tap(f.CenterOf(f.Switch()));
    world().StepSeconds(Mix());
    EXPECT_THAT(PlayedSince(mark), ElementsAre("MixerSwitch", "MixerMotor"));
    EXPECT_EQ(m().phase(), MixerPhase::WaitingForPour);
    EXPECT_TRUE(m().contents().empty());
}

}  // namespace
}  // namespace Orvel::App::Testing
