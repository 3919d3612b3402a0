// The Market's mixer as the program draws it headless, close up: a jug full of a banana and
// strawberry mix in their blended colour, its whirl slowed to a stop, the glass waiting beside it
// and the fruit in its boxes on the stall.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Image.h"
#include "platform/testing/ImageCompare.h"
#include "tests/app/MarketMixerFixture.h"

namespace Orvel::App::Testing {
namespace {

class MarketMixerPicture : public MarketMixerTest {
protected:
    MarketMixerPicture() : MarketMixerTest(true) {}
};

TEST_F(MarketMixerPicture, AFullJugOfAMixedColour) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(servicesLoaded);
    Game::Testing::MixerDriver f = Finger();
    f.DropFruit("Banana");
    f.DropFruit("Strawberry");
    f.Tap(f.CenterOf(f.Lid().GetObject()));
    Game::Mixer& m = f.TheMixer();
    world().StepSeconds(m.mixDelay + m.mixDuration + m.mixStopDuration + 0.1f);
    ASSERT_EQ(m.phase(), Game::MixerPhase::WaitingForPour);
    ASSERT_FLOAT_EQ(f.Liquid().GetTransform().LocalScale().y, 1);

    // Close up on the mixer's counter.
    SceneObject* view = w.world.ActiveScene()->FindRoot("Main Camera");
    ASSERT_NE(view, nullptr);
    view->GetTransform().SetPosition({24.6f, 7.0f, -10});
    view->GetComponent<Camera>()->orthographicSize = 3.2f;
    world().Step();

    Image frame;
    ASSERT_TRUE(w.world.GetModule<Renderer>().CaptureFrame(frame));
    ImageCompareOptions tolerance;
    tolerance.channelTolerance = 12;
    tolerance.maxDifferingFraction = 0.002;
    auto result = CompareWithReference(
        frame, std::string(ORVEL_SOURCE_DIR) + "/tests/app/references/market_mixer_full_jug.png", tolerance);
    EXPECT_TRUE(result.passed) << result.message;
}

}  // namespace
}  // namespace Orvel::App::Testing
