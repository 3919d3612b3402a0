#include "core/foundation/ComponentExtensions.h"
#include "core/input/InputMarkers.h"
#include "tests/core/input/InputFixture.h"

namespace Orvel::Core::testing {
namespace {

struct RemovalCase {
    const char* name;
    bool immediate;
    const char* main;  // the main hit of a touch in the same frame
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class RemovedMarkerTest : public InputTest, public ::testing::WithParamInterface<RemovalCase> {};

// The marker goes just before the frame of the touch-down, so its object is still there when the
// hits are chosen: removed at once it no longer counts, removed the ordinary way it counts until
// the frame ends.
TEST_P(RemovedMarkerTest, APriorityMarkerRemovedAtOnceNoLongerWinsTheHit) {
    const RemovalCase& c = GetParam();
    Box("plainHigh", {0, 0, 50});
    SceneObject& marked = Box("priority", {0, 0, -50});
    marked.AddComponent<InputPriorityTarget>();
    ASSERT_TRUE(ComponentExtensions::RemoveComponent<InputPriorityTarget>(marked, c.immediate));
    Down({0, 0});
    EXPECT_EQ(MainName(), c.main);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemovedMarkerTest,
                         ::testing::Values(RemovalCase{"immediate", true, "plainHigh"},
                                           RemovalCase{"atTheEndOfTheFrame", false, "priority"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel::Core::testing
