// The mixer played with a finger in a small scene: fruit into the jug, the three ways a mix
// starts, the mix itself (colours, whirl, sounds), pouring into the glass, and what the mixer
// leaves alone.
#include <gmock/gmock.h>

#include <algorithm>

#include "core/items/ItemHoldable.h"
#include "game/toys/mixer/SmoothieResim.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/data/Instantiate.h"
#include "tests/game/toys/MixerSceneFixture.h"

namespace Orvel::Game::Testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class MixerPlay : public MixerSceneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(loaded);
        ASSERT_THAT(errors, IsEmpty());
    }
    int Pieces(const char* sprite) {
        int n = 0;
        for (const auto& ref : m().contents())
            if (ref && ref->renderer && ref->renderer->sprite && ref->renderer->sprite->Name() == sprite) ++n;
        return n;
    }
    // Loose fruit lying about the scene (not in a box or the jug).
    int LooseFruit() {
        int n = 0;
        for (const auto& o : world.ActiveScene()->Roots())
            if (o->ActiveInHierarchy() && o->GetComponent<MixerItem>()) ++n;
        return n;
    }
    Mixer& m() { return f.TheMixer(); }
    float SwitchAngle() { return f.Switch().GetTransform().LocalRotation(); }
    float LiquidHeight() { return f.Liquid().GetTransform().LocalScale().y; }
    ParticleSystem& Whirl() { return *f.Part("Mixer/Jug/Whirl").GetComponent<ParticleSystem>(); }

    MixerDriver f = Finger();
};

// A banana and a strawberry go in; closing the lid starts the mix: the lid locks, the switch
// turns with its click, the motor runs, the whirl spins in the two colours, the pieces shake and
// fade in their own colours, and the jug fills with the blended colour; then the whirl slows to a
// stop and the mixer waits for the pour.
TEST_F(MixerPlay, FruitInTheJugAndTheLidClosedMakeAMix) {
    size_t mark = AudioMark();
    f.DropFruit("Banana");
    EXPECT_EQ(Pieces("fruit_banana"), 1);
    EXPECT_EQ(LooseFruit(), 0) << "the fruit let go over the opening became the piece";
    EXPECT_TRUE(f.Lid().isOpen()) << "the first piece opens the lid";
    EXPECT_THAT(PlayedSince(mark), Contains("MixerLidOpen"));
    f.DropFruit("Strawberry");
    ASSERT_EQ(m().contents().size(), 2u);
    EXPECT_EQ(Pieces("fruit_strawberry"), 1);
    const float jugFloor = f.Part("Mixer/Jug").GetTransform().Position().y;
    for (const auto& piece : m().contents()) {
        EXPECT_GT(piece->GetTransform().Position().y, jugFloor) << "resting inside the jug";
        EXPECT_LT(piece->GetTransform().Position().y, jugFloor + 1.0f);
    }
    EXPECT_EQ(m().phase(), MixerPhase::Ready);

    mark = AudioMark();
    f.Tap(f.CenterOf(f.Lid().GetObject()));
    EXPECT_FALSE(f.Lid().isOpen());
    EXPECT_TRUE(f.Lid().isLocked());
    EXPECT_EQ(m().phase(), MixerPhase::Mixing);
    EXPECT_FLOAT_EQ(SwitchAngle(), 90);
    EXPECT_THAT(PlayedSince(mark), ElementsAre("MixerLidClose", "MixerSwitch"));
    f.Tap(f.CenterOf(f.Lid().GetObject()));
    EXPECT_FALSE(f.Lid().isOpen()) << "a locked lid stays shut";

    // The liquid: banana (1, 0.88, 0.3) and strawberry (0.9, 0.2, 0.22) averaged, saturation x 1.1,
    // value x 0.85, at the jug's liquid alpha.
    const Color liquid = f.Liquid().color;
    EXPECT_NEAR(liquid.r, 0.8075f, 1e-3f);
    EXPECT_NEAR(liquid.g, 0.4242f, 1e-3f);
    EXPECT_NEAR(liquid.b, 0.1624f, 1e-3f);
    EXPECT_FLOAT_EQ(liquid.a, 0.85f);
    EXPECT_FLOAT_EQ(LiquidHeight(), 0);
    EXPECT_FALSE(Whirl().IsPlaying()) << "the motor starts after the delay";

    mark = AudioMark();
    world.StepSeconds(m().mixDelay + 0.05f);
    EXPECT_THAT(PlayedSince(mark), ElementsAre("MixerMotor"));
    EXPECT_TRUE(Whirl().IsPlaying());
    ASSERT_EQ(Whirl().startColor.keys.size(), 2u);
    EXPECT_EQ(Whirl().startColor.mode, Gradient::Mode::Fixed);
    // The pieces fade out in their own colours, never flashing white.
    std::vector<Ref<MixerIngredient>> pieces = m().contents();
    ASSERT_EQ(pieces.size(), 2u);
    const Color banana = pieces[0]->color;
    world.StepSeconds(m().mixShakeDuration / 2);
    for (const auto& piece : pieces) {
        const Color shown = piece->renderer->color;
        EXPECT_LE(std::max({shown.r, shown.g, shown.b}), 1.0f);
        EXPECT_EQ(shown.r, 1.0f);
        EXPECT_GT(shown.a, 0.1f);
        EXPECT_LT(shown.a, 0.9f);
    }
    EXPECT_EQ(banana.g, 0.88f);
    EXPECT_GT(LiquidHeight(), 0.05f);
    EXPECT_LT(LiquidHeight(), 0.5f);

    world.StepSeconds(m().mixDuration);
    EXPECT_EQ(m().contents().size(), 0u);
    for (const auto& piece : pieces) EXPECT_FALSE(piece) << "the pieces are gone";
    EXPECT_FLOAT_EQ(LiquidHeight(), 1);
    EXPECT_LT(Whirl().simulationSpeed, 1.0f) << "slowing down";
    world.StepSeconds(m().mixStopDuration);
    EXPECT_FLOAT_EQ(Whirl().simulationSpeed, 0);
    EXPECT_FLOAT_EQ(SwitchAngle(), 0);
    EXPECT_EQ(m().phase(), MixerPhase::WaitingForPour);
    EXPECT_FALSE(m().isReady());
}

// The finger goes down on the jug and lifts over the glass: the glass fills (its drink turns
// upright), the pour is heard, the jug's inside shrinks away, and the glass becomes a drink a
// figure drinks from. A stroke that begins off the jug pours nothing, nor does one from the jug
// that lifts elsewhere.
TEST_F(MixerPlay, AStrokeFromTheJugToTheGlassPoursTheMix) {
    f.DropFruit("Kiwi");
    f.Tap(f.CenterOf(f.Switch()));
    world.StepSeconds(m().mixDelay + m().mixDuration + m().mixStopDuration + 0.1f);
    ASSERT_EQ(m().phase(), MixerPhase::WaitingForPour);
    Smoothie* glass = f.Glass();
    ASSERT_NE(glass, nullptr);
    auto* holdable = glass->GetObject().GetComponent<Core::ItemHoldable>();
    EXPECT_FALSE(holdable->triggersDrink);
    EXPECT_FALSE(glass->Enabled()) << "not to be picked up while it waits for the pour";

    f.Stroke(f.OnTheGlass() + Vec2{0, 2}, f.OnTheGlass());
    EXPECT_EQ(m().phase(), MixerPhase::WaitingForPour);
    f.Stroke(f.OnTheJug(), f.OnTheJug() + Vec2{-3, -2});
    EXPECT_EQ(m().phase(), MixerPhase::WaitingForPour);

    const size_t mark = AudioMark();
    f.Pour();
    EXPECT_EQ(m().phase(), MixerPhase::Pouring);
    EXPECT_THAT(PlayedSince(mark), Contains("MixerPour"));
    EXPECT_TRUE(holdable->triggersDrink);
    world.StepSeconds(m().transferDuration + 0.1f);
    EXPECT_EQ(m().phase(), MixerPhase::Ready);
    EXPECT_TRUE(m().isReady());
    EXPECT_FALSE(f.Lid().isLocked());
    EXPECT_FLOAT_EQ(LiquidHeight(), 0);
    EXPECT_FLOAT_EQ(f.Part("Mixer/Jug/Inside").GetTransform().LocalScale().y, 1);
    EXPECT_TRUE(f.Part("Mixer/Jug/Rim").ActiveSelf());
    EXPECT_NEAR(f.Part("Glass/Mask/Drink").GetTransform().LocalEulerAngles().x, 0, 1e-3f) << "upright: full";
    EXPECT_FLOAT_EQ(f.Part("Glass/Mask").GetTransform().LocalScale().y, 1);
    const Color drink = f.Part("Glass/Mask/Drink").GetComponent<SpriteRenderer>()->color;
    EXPECT_EQ(drink, m().liquidColor());
    EXPECT_TRUE(glass->Enabled());
    EXPECT_NE(glass->GetObject().GetComponent<SmoothieResim>(), nullptr);

    // Hidden and shown again, the full glass shows its bubbles at once, in the mix's colours.
    auto* bubbles = f.Part("Glass/Mask/Bubbles").GetComponent<ParticleSystem>();
    glass->GetObject().SetActive(false);
    world.Step();
    EXPECT_EQ(bubbles->ParticleCount(), 0);
    glass->GetObject().SetActive(true);
    EXPECT_GT(bubbles->ParticleCount(), 0);
    EXPECT_EQ(bubbles->startColor.keys.size(), m().gradient().keys.size());
    EXPECT_FLOAT_EQ(bubbles->duration, 2);
}

// The switch starts a jug with fruit in it, and does nothing for an empty jug.
TEST_F(MixerPlay, TheSwitchStartsOnlyAJugWithFruit) {
    size_t mark = AudioMark();
    f.Tap(f.CenterOf(f.Switch()));
    world.StepSeconds(1);
    EXPECT_EQ(m().phase(), MixerPhase::Ready);
    EXPECT_FLOAT_EQ(SwitchAngle(), 0);
    EXPECT_THAT(PlayedSince(mark), IsEmpty());
    EXPECT_FALSE(Whirl().IsPlaying());

    f.DropFruit("Blueberry");
    ASSERT_TRUE(f.Lid().isOpen());
    mark = AudioMark();
    f.Tap(f.CenterOf(f.Switch()));
    EXPECT_EQ(m().phase(), MixerPhase::Mixing);
    EXPECT_FALSE(f.Lid().isOpen()) << "the lid shuts for the mix";
    EXPECT_THAT(PlayedSince(mark), ElementsAre("MixerLidClose", "MixerSwitch"));
}

// Fruit upon fruit until a settled piece reaches the brim: the lid shuts and locks by itself and
// the mixer waits for the switch before it runs.
TEST_F(MixerPlay, AJugFilledToTheBrimClosesAndWaitsForTheSwitch) {
    const char* fruit[] = {"Banana", "Strawberry", "Kiwi", "Blueberry"};
    int dropped = 0;
    while (m().phase() == MixerPhase::Ready && dropped < 16) f.DropFruit(fruit[dropped++ % 4], 1.5f);
    ASSERT_EQ(m().phase(), MixerPhase::Mixing) << "after " << dropped;
    const size_t inTheJug = m().contents().size();
    EXPECT_GE(dropped, 4) << "a few pieces do not fill it";
    const float brim = f.Part("Mixer/Jug/Brim").GetTransform().Position().y;
    float top = 0;
    for (const auto& piece : m().contents()) top = std::max(top, piece->GetTopPosition());
    EXPECT_GE(top, brim);
    EXPECT_FALSE(f.Lid().isOpen());
    EXPECT_TRUE(f.Lid().isLocked());

    const size_t mark = AudioMark();
    world.StepSeconds(2);
    EXPECT_FLOAT_EQ(SwitchAngle(), 0) << "it waits for the switch";
    EXPECT_FALSE(Whirl().IsPlaying());
    EXPECT_THAT(PlayedSince(mark), IsEmpty());
    f.Tap(f.CenterOf(f.Switch()));
    EXPECT_FLOAT_EQ(SwitchAngle(), 90);
    world.StepSeconds(m().mixDelay + 0.05f);
    EXPECT_THAT(PlayedSince(mark), ElementsAre("MixerSwitch", "MixerMotor"));
    EXPECT_EQ(Whirl().startColor.keys.size(), std::min<size_t>(inTheJug, 8)) << "a colour for each piece";
}

}  // namespace
}  // namespace Orvel::Game::Testing
