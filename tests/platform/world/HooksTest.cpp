/*
 * Checks which hooks of a stage run, and in what order, when the first of them changes the hook
 * list while the stage is being walked. Each case supplies that change as a function. The test
 * compares a string of letters, one per hook run, for the frame of the change and for the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

struct HookCase {
    const char* name;
    // What the first of three hooks of one stage does the first time it runs.
    std::function<void(World&, std::vector<World::HookId>&, std::string&)> firstDoes;
    std::string firstFrame;   // hooks that ran in the first frame, in order
    std::string secondFrame;  // and in the next
};

void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }

class HookWalk : public testing::TestWithParam<HookCase> {};

TEST_P(HookWalk, EveryHookOfAStageRunsOnceWhateverTheHooksDo) {
    const HookCase& c = GetParam();
    TestWorld world;
    std::string ran;
    std::vector<World::HookId> ids;
    // Kept outside the hook so that the change is made on its first run only; otherwise the Draw
    // case would add another hook in the second frame and give "abcdd".
    bool done = false;
    ids.push_back(world.AddHook(FrameStage::Animate, 0, [&](float) {
        ran += 'a';
        if (!done) {
            done = true;
            c.firstDoes(world, ids, ran);
        }
    }));
    ids.push_back(world.AddHook(FrameStage::Animate, 1, [&](float) { ran += 'b'; }));
    ids.push_back(world.AddHook(FrameStage::Animate, 2, [&](float) { ran += 'c'; }));
    world.Step();
    EXPECT_EQ(ran, c.firstFrame);
    ran.clear();
    world.Step();
    EXPECT_EQ(ran, c.secondFrame);
}

// Order -1 has already gone by when the hook at 0 adds it, so 'z' waits for the next frame, while
// Draw is still to come and its 'd' runs in the same one.
INSTANTIATE_TEST_SUITE_P(Cases, HookWalk, testing::Values(
    HookCase{"RemovesItself", [](World& w, auto& ids, std::string&) { w.RemoveHook(ids[0]); }, "abc", "bc"},
    HookCase{"RemovesTheNext", [](World& w, auto& ids, std::string&) { w.RemoveHook(ids[1]); }, "ac", "ac"},
    HookCase{"AddsOneBeforeItself",
             [](World& w, auto&, std::string& ran) { w.AddHook(FrameStage::Animate, -1, [&ran](float) { ran += 'z'; }); },
             "abc", "zabc"},
    HookCase{"AddsOneForALaterStageOfThisFrame",
             [](World& w, auto&, std::string& ran) { w.AddHook(FrameStage::Draw, 0, [&ran](float) { ran += 'd'; }); },
             "abcd", "abcd"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel
