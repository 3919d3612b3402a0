// A few minutes of the whole game under a seeded monkey's touches (tests/app/soak/GameSoak.h).
#include <gtest/gtest.h>

#include "tests/app/soak/GameSoak.h"

namespace Orvel::App {
namespace {

class GameSoakTest : public testing::TestWithParam<uint32_t> {};

TEST_P(GameSoakTest, RandomTouchesLeaveNoErrorAndEveryFigureInTheTrainOrThePlace) {
    Soak::GameSoak soak(GetParam());
    ASSERT_TRUE(soak.Loaded());
    soak.Run(240);
    soak.Finish();
    const Soak::GameFigures& f = soak.Result();
    EXPECT_EQ(f.faultCount, 0);
    for (const std::string& fault : f.faults) ADD_FAILURE() << fault;
    // Without these floors a monkey that hardly touched anything would pass for want of faults:
    // 240 seconds call for more than 60 gestures, and 100 gestures for more than 10 with two
    // fingers.
    EXPECT_GT(f.gestures, f.seconds / 4);
    EXPECT_GT(f.twoFingerGestures, f.gestures / 10);
    EXPECT_GE(f.placeArrivals, 1) << "the monkey took the train to a place";
    RecordProperty("place_arrivals", f.placeArrivals);
    EXPECT_GE(f.mapArrivals, 1) << "the intro took the train to the map";
}

// Each seed is a test of its own, so a failure tells which one to run again.
INSTANTIATE_TEST_SUITE_P(Seeds, GameSoakTest, testing::Values(3u, 11u));

}  // namespace
}  // namespace Orvel::App
