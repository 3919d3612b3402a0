/*
 * Checks that a component disabled and enabled again during the update walk still gets one update
 * in that frame. Each case arms a one-shot action on one of three counters. The action runs inside
 * that counter's own update and switches itself or another one, placed before or after it in the
 * walk. One more frame then shows that the walk goes on as normal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

struct Counter : Component {
    int updates = 0;
    std::function<void()> action;  // runs once, in the next update
    void OnUpdate() override {
        ++updates;
        if (!action) return;
        // Taken out and cleared before the call, so it can't run a second time; a moved-from
        // std::function is in an unspecified state, hence the explicit null.
        auto run = std::move(action);
        action = nullptr;
        run();
    }
};
struct LaterCounter : Counter {
    static constexpr int kExecutionOrder = 10;
};

void Toggle(Component& c) {
    c.SetEnabled(false);
    c.SetEnabled(true);
}

struct PhaseCase {
    const char* name;
    // first and second run in this order (execution order 0), later after them (order 10).
    std::function<void(Counter& first, Counter& second, Counter& later)> arm;
    int first, second, later;  // updates in the frame the action runs
};

void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

class PhaseWalk : public testing::TestWithParam<PhaseCase> {};

TEST_P(PhaseWalk, AComponentTakenOutAndPutBackDuringTheFrameIsUpdatedOnce) {
    const PhaseCase& c = GetParam();
    TestWorld world;
    Counter& first = world.CreateObject("first").AddComponent<Counter>();
    Counter& second = world.CreateObject("second").AddComponent<Counter>();
    // The execution order goes with the type given to AddComponent, so a plain Counter reference
    // is enough from here on.
    Counter& later = world.CreateObject("later").AddComponent<LaterCounter>();
    // This frame's counts are thrown away, so that the armed action goes off in a frame where all
    // three have been updated before.
    world.Step();
    first.updates = second.updates = later.updates = 0;
    c.arm(first, second, later);
    world.Step();
    EXPECT_EQ(first.updates, c.first);
    EXPECT_EQ(second.updates, c.second);
    EXPECT_EQ(later.updates, c.later);
    // The next frame updates each enabled one once.
    const int before[] = {first.updates, second.updates, later.updates};
    world.Step();
    const Counter* all[] = {&first, &second, &later};
    // A disabled counter must gain nothing: in the last case the second stays at 0 while the
    // others go from 1 to 2.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(all[i]->updates - before[i], all[i]->Enabled() ? 1 : 0) << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, PhaseWalk, testing::Values(
    PhaseCase{"TheFirstTogglesTheSecond", [](Counter& f, Counter& s, Counter&) { f.action = [&s] { Toggle(s); }; }, 1, 1, 1},
    PhaseCase{"TheSecondTogglesTheFirst", [](Counter& f, Counter& s, Counter&) { s.action = [&f] { Toggle(f); }; }, 1, 1, 1},
    PhaseCase{"TheFirstTogglesALaterOrder", [](Counter& f, Counter&, Counter& l) { f.action = [&l] { Toggle(l); }; }, 1, 1, 1},
    PhaseCase{"ALaterOrderTogglesTheFirst", [](Counter& f, Counter&, Counter& l) { l.action = [&f] { Toggle(f); }; }, 1, 1, 1},
    PhaseCase{"TheFirstTogglesItself", [](Counter& f, Counter&, Counter&) { f.action = [&f] { Toggle(f); }; }, 1, 1, 1},
    PhaseCase{"TheFirstDisablesTheSecondForTheFrame",
              [](Counter& f, Counter& s, Counter&) {
                  f.action = [&s] { s.SetEnabled(false); };
                  // Not reached, as the second is disabled before its turn comes.
                  s.action = [] {};
              },
              1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel
