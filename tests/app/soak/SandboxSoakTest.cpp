// A few simulated minutes of random touches over the sandbox, as CI runs it (also under the
// sanitizers). The faults are listed with the seed and second that show them; the checks are
// described in SandboxSoak.h.
#include <gtest/gtest.h>

#include "tests/app/soak/SandboxSoak.h"

namespace Orvel::App::Soak {
namespace {

// Two simulated minutes a seed: several minutes in all, a few seconds of CI time under the sanitizers.
constexpr int kSeconds = 120;

class SandboxSoakTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(SandboxSoakTest, RandomTouchesLeaveEveryToyFiniteInTheRoomAndRestingOnSomething) {
    SandboxSoak soak(GetParam());
    ASSERT_TRUE(soak.Loaded()) << "the sandbox, its room and its toys";
    EXPECT_EQ(soak.InitialToys(), 12);
    soak.Run(kSeconds);

    const Figures& result = soak.Result();
    EXPECT_EQ(result.seconds, kSeconds);
    // The stream did what it is for: many gestures, of every kind, and toys came to rest.
    EXPECT_GT(result.gestures, kSeconds / 3);
    EXPECT_GT(result.twoFingerGestures, 0);
    EXPECT_GT(result.taps, 0);
    EXPECT_GT(result.focusLosses, 0);
    EXPECT_GT(result.restingToyChecks, result.checks / 2);
    std::string faults;
    for (const std::string& f : result.faults) faults += "\n  " + f;
    EXPECT_EQ(result.faultCount, 0) << result.faultCount << " faults, the first:" << faults;
}

INSTANTIATE_TEST_SUITE_P(Seeds, SandboxSoakTest, ::testing::Values(1u, 2u, 3u),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace Orvel::App::Soak
