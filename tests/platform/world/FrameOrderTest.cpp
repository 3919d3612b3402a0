/*
 * Pins down the order in which the world calls its components within a frame: first frame,
 * physics, update, late update. Recorders write their calls into a journal, the world is stepped
 * with chosen frame times, and the journal is compared. Frame times matter, because a physics step
 * is due for every 0.02 s gathered and the remainder is carried to the next frame. In each test
 * the journal is declared before the world and so is destroyed after it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/testing/TestWorld.h"
#include "tests/platform/world/CallRecorder.h"

namespace Orvel {
namespace {

using Testing::AddRecorder;
using Testing::CallRecorder;
using Journal = std::vector<std::string>;

// Runs a callback once, in its frame update.
class Spawner : public Component {
public:
    std::function<void()> onUpdate;
    void OnUpdate() override {
        // The callback is taken out of the member before it runs, so later updates find it empty.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

class Idle : public Component {};

TEST(FrameOrder, ObjectMadeDuringUpdateIsCreatedAtOnceAndStartsBeforeItsLateUpdate) {
    Journal journal;
    TestWorld world;
    auto& spawner = world.CreateObject("spawner").AddComponent<Spawner>();
    // Lets the spawner get through its own first frame, so that the callback set next runs in an
    // ordinary update.
    world.Step();
    spawner.onUpdate = [&] {
        auto& made = world.CreateObject("made");
        journal.push_back("before-add");
        AddRecorder(made, journal, "made");
        journal.push_back("after-add");
    };
    world.Step();
    // There is no "made.update" here: the object joins during the update phase and gets its first
    // update in the next frame.
    EXPECT_EQ(journal, (Journal{"before-add", "made.create", "made.enable", "after-add", "made.first", "made.late"}));
    journal.clear();
    world.Step();
    // A physics step is owed every 0.02 s; at 60 frames a second most frames have one.
    ASSERT_FALSE(journal.empty());
    // Whether this frame holds a physics step is left open, so the test checks the last entry and
    // the presence of an update rather than the whole journal.
    EXPECT_EQ(journal.back(), "made.late");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "made.update"), journal.end());
}

TEST(FrameOrder, PhasesRunInFrameOrder) {
    Journal journal;
    TestWorld world;
    AddRecorder(world.CreateObject("a"), journal, "a");
    // A frame of 0.02 s owes exactly one physics step, so each phase appears once.
    world.Step(1, 0.02f);
    EXPECT_EQ(journal, (Journal{"a.create", "a.enable", "a.first", "a.physics", "a.update", "a.late"}));
}

TEST(FrameOrder, PhysicsStepsAsManyAsTheTimeOwes) {
    Journal journal;
    TestWorld world;
    AddRecorder(world.CreateObject("a"), journal, "a");
    world.Step(1, 0.05f);  // owes two steps, carries 0.01
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.physics"), 2);
    journal.clear();
    world.Step(1, 0.01f);  // 0.02 now owed
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.physics"), 1);
}

TEST(FrameOrder, OnlyTypesThatOverrideACallAreListed) {
    Journal journal;
    TestWorld world;
    for (int i = 0; i < 50; ++i) world.CreateObject("idle").AddComponent<Idle>();
    AddRecorder(world.CreateObject("busy"), journal, "busy");
    world.Step();
    // The 50 idle components override nothing and must not take up room in the update list; the
    // one entry is the recorder.
    EXPECT_EQ(world.UpdateListSize(), 1u);
}

// Recorders without this constant run in the normal order, which comes after -100.
struct Early : CallRecorder {
    static constexpr int kExecutionOrder = -100;
};

TEST(FrameOrder, LowerExecutionOrderUpdatesFirst) {
    Journal journal;
    TestWorld world;
    AddRecorder(world.CreateObject("late"), journal, "normal");
    Testing::AddRecorderOf<Early>(world.CreateObject("early"), journal, "early");
    world.Step();
    journal.clear();
    // The first step's 1/60 s plus 0.001 s is about 0.0177 s, still short of 0.02, so no physics
    // call gets into the journal.
    world.Step(1, 0.001f);
    // The order holds within each phase: both updates come before the first late update, although
    // the early object was created second.
    EXPECT_EQ(journal, (Journal{"early.update", "normal.update", "early.late", "normal.late"}));
}

TEST(FrameOrder, ExceptionInOneComponentIsLoggedAndOthersRun) {
    struct Thrower : Component {
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    Journal journal;
    TestWorld world;
    world.CreateObject("bad").AddComponent<Thrower>();
    AddRecorder(world.CreateObject("good"), journal, "good");
    world.Step(2, 0.001f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good.update"), 2);
    // Two frames give two errors, so a component that throws is not dropped but called again in
    // the next frame. The message names the type, the call and the object.
    EXPECT_EQ(world.log.Count(LogLevel::Error, "Exception in Thrower.OnUpdate on 'bad': boom"), 2);
}

TEST(FrameOrder, FirstFrameRunsBeforeAPhysicsStepWhenThatComesFirst) {
    Journal journal;
    TestWorld world;
    auto& spawner = world.CreateObject("spawner").AddComponent<Spawner>();
    world.Step(1, 0.001f);
    struct LateSpawner : Component {
        std::function<void()> fn;
        void OnLateUpdate() override {
            if (fn) std::exchange(fn, nullptr)();
        }
    };
    auto& late = world.CreateObject("late").AddComponent<LateSpawner>();
    late.fn = [&] { AddRecorder(world.CreateObject("made"), journal, "made"); };
    (void)spawner;
    world.Step(1, 0.001f);  // made in late update: first frame waits
    EXPECT_EQ(journal, (Journal{"made.create", "made.enable"}));
    // 0.001 + 0.001 + 0.03 = 0.032 s are gathered by now, which owes a physics step. The
    // first-frame call that was left waiting must come before it.
    world.Step(1, 0.03f);
    ASSERT_GE(journal.size(), 4u);
    EXPECT_EQ(journal[2], "made.first");
    EXPECT_EQ(journal[3], "made.physics");
}

}  // namespace
}  // namespace Orvel
