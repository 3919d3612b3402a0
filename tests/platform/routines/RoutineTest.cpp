/*
 * Tests coroutines that a component owns and the world resumes as it steps frames. A body runs
 * inside StartRoutine up to its first wait; later progress comes from world.Step, between updates
 * and late updates, or after late updates for EndOfFrame. Most tests note events in a journal or a
 * counter captured by reference and compare it after a known number of steps. The later ones cover
 * how routines end and what a refused start leaves behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

using Journal = std::vector<std::string>;

// Owns the routines of a test; a component with no calls of its own.
class Host : public Component {};

// Notes the frame phases around routine resumption.
class PhaseMarks : public Component {
public:
    // Must be set before the first step, since both calls below use it without a check.
    Journal* journal = nullptr;
    void OnUpdate() override { journal->push_back("update"); }
    void OnLateUpdate() override { journal->push_back("late"); }
};

class RoutineTest : public testing::Test {
protected:
    // Declared before the world so that it is destroyed after it, as components and routines hold
    // pointers and references to it.
    Journal journal;
    TestWorld world;
    Host& host = world.CreateObject("host").AddComponent<Host>();

    uint64_t Frame() const { return Time::FrameCount(); }
};

TEST_F(RoutineTest, StartRunsTheBodyAtOnceUpToItsFirstWait) {
    // Named and kept in the test, because a coroutine lambda reaches its captures through the
    // closure object and not through copies in its own frame; a temporary closure would be gone at
    // the first resume.
    auto body = [&]() -> Routine {
        journal.push_back("a");
        co_await NextFrame{};
        journal.push_back("b");
    };
    host.StartRoutine(body());
    EXPECT_EQ(journal, (Journal{"a"}));
    world.Step();
    EXPECT_EQ(journal, (Journal{"a", "b"}));
}

TEST_F(RoutineTest, RoutinesResumeAfterUpdatesAndBeforeLateUpdates) {
    world.CreateObject("marks").AddComponent<PhaseMarks>().journal = &journal;
    world.Step();
    journal.clear();
    auto body = [&]() -> Routine {
        co_await NextFrame{};
        journal.push_back("routine");
    };
    host.StartRoutine(body());
    world.Step();
    EXPECT_EQ(journal, (Journal{"update", "routine", "late"}));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameWithTheSameWaitObject) {
    std::vector<uint64_t> frames;
    auto body = [&]() -> Routine {
        NextFrame wait;
        for (int i = 0; i < 3; ++i) {
            co_await wait;
            frames.push_back(Frame());
        }
    };
    world.Step();
    uint64_t start = Frame();
    host.StartRoutine(body());
    // Five steps for three waits leave room for an extra resume, which would show as a fourth
    // entry.
    world.Step(5);
    EXPECT_EQ(frames, (std::vector<uint64_t>{start + 1, start + 2, start + 3}));
}

TEST_F(RoutineTest, SecondsCountScaledTime) {
    double resumedAt = -1;
    auto body = [&]() -> Routine {
        co_await Seconds(0.5f);
        resumedAt = Time::Now();
    };
    Time::SetTimeScale(0.5f);
    host.StartRoutine(body());
    world.Step(59);  // 59 frames at half speed: 0.49 s of scaled time, still waiting
    EXPECT_LT(resumedAt, 0) << "resumed after only " << Time::Now() << " s of scaled time";
    // Frames are 1/60 s, so half speed adds 1/120 s each: 59 give 0.492 s and 61 give 0.508 s. The
    // upper limit below allows one such frame past 0.5.
    world.Step(2);
    EXPECT_GE(resumedAt, 0.5 - 1e-4);
    EXPECT_LT(resumedAt, 0.5 + 1.0 / 120 + 1e-4);
    // The scale is set through a static call, so it is put back for whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(RoutineTest, UntilAndWhileCheckOncePerFrame) {
    int checks = 0;
    bool open = false;
    bool untilDone = false, whileDone = false;
    auto untilBody = [&]() -> Routine {
        co_await Until([&] {
            ++checks;
            return open;
        });
        untilDone = true;
    };
    auto whileBody = [&]() -> Routine {
        co_await While([&] { return !open; });
        whileDone = true;
    };
    host.StartRoutine(untilBody());
    host.StartRoutine(whileBody());
    world.Step(3);
    // Three checks for three steps: starting the routine does not test the condition, the first
    // step does.
    EXPECT_EQ(checks, 3);
    EXPECT_FALSE(untilDone);
    EXPECT_FALSE(whileDone);
    open = true;
    world.Step();
    EXPECT_TRUE(untilDone);
    EXPECT_TRUE(whileDone);
    EXPECT_EQ(checks, 4);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterLateUpdates) {
    world.CreateObject("marks").AddComponent<PhaseMarks>().journal = &journal;
    world.Step();
    journal.clear();
    uint64_t frameAtEnd = 0;
    auto body = [&]() -> Routine {
        co_await NextFrame{};
        uint64_t frame = Frame();
        co_await EndOfFrame{};
        journal.push_back("end-of-frame");
        frameAtEnd = Frame() - frame;
    };
    host.StartRoutine(body());
    world.Step();
    EXPECT_EQ(journal, (Journal{"update", "late", "end-of-frame"}));
    EXPECT_EQ(frameAtEnd, 0u);
}

TEST_F(RoutineTest, AwaitingANestedRoutineResumesWhenItEnds) {
    auto inner = [&]() -> Routine {
        journal.push_back("inner-start");
        co_await NextFrame{};
        co_await NextFrame{};
        journal.push_back("inner-end");
    };
    auto outer = [&]() -> Routine {
        journal.push_back("outer-start");
        // The inner routine runs to its first wait within StartRoutine, before the outer one
        // begins to wait for it. The second step ends the inner one and resumes the outer one in
        // that same step.
        co_await host.StartRoutine(inner());
        journal.push_back("outer-end");
    };
    host.StartRoutine(outer());
    EXPECT_EQ(journal, (Journal{"outer-start", "inner-start"}));
    world.Step();
    EXPECT_EQ(journal.size(), 2u);
    world.Step();
    EXPECT_EQ(journal, (Journal{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST_F(RoutineTest, AwaitingARoutineThatAlreadyEndedGoesOnAtOnce) {
    auto inner = []() -> Routine { co_return; };
    auto outer = [&]() -> Routine {
        // The inner routine is over before its handle is awaited, so the wait must not suspend; no
        // step follows to resume it.
        co_await host.StartRoutine(inner());
        journal.push_back("after");
    };
    host.StartRoutine(outer());
    EXPECT_EQ(journal, (Journal{"after"}));
}

// Every way a routine ends, and the one that does not end it.
struct EndCase {
    const char* name;
    std::function<void(TestWorld&, Host&, RoutineHandle)> act;
    bool ends;
    int ticksAfter = 1;  // a destroy waits for the end of the frame, so the routine runs in that frame
};

class RoutineEnding : public testing::TestWithParam<EndCase> {};

TEST_P(RoutineEnding, RoutineStopsOrCarriesOn) {
    int ticks = 0;
    TestWorld world;
    SceneObject& parent = world.CreateObject("parent");
    // A child of another object, so that a case can deactivate the parent alone.
    Host& host = parent.CreateChild("host").AddComponent<Host>();
    auto body = [&]() -> Routine {
        while (true) {
            co_await NextFrame{};
            ++ticks;
        }
    };
    RoutineHandle handle = host.StartRoutine(body());
    ASSERT_TRUE(handle.IsRunning());
    world.Step();
    ASSERT_EQ(ticks, 1);
    GetParam().act(world, host, handle);
    world.Step(3);
    if (GetParam().ends) {
        // One tick came before the act. Where the owner or component is destroyed, the first of
        // the three steps still ticks, giving 2; a routine that carries on reaches 1 + 3 = 4.
        EXPECT_EQ(ticks, GetParam().ticksAfter);
        EXPECT_FALSE(handle.IsRunning());
    } else {
        EXPECT_EQ(ticks, 4);
        EXPECT_TRUE(handle.IsRunning());
    }
}

// Deactivating the object or its parent ends the routine, while disabling the component does not.
// The names become part of the test names, so they must not contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineEnding,
    testing::Values(
        EndCase{"StopByHandle", [](TestWorld&, Host& h, RoutineHandle r) { h.StopRoutine(r); }, true},
        EndCase{"StopAll", [](TestWorld&, Host& h, RoutineHandle) { h.StopAllRoutines(); }, true},
        EndCase{"OwnerDeactivated", [](TestWorld&, Host& h, RoutineHandle) { h.GetObject().SetActive(false); }, true},
        EndCase{"ParentDeactivated",
                [](TestWorld&, Host& h, RoutineHandle) { h.GetObject().Parent()->SetActive(false); }, true},
        EndCase{"OwnerDestroyed", [](TestWorld& w, Host& h, RoutineHandle) { w.Destroy(h.GetObject()); }, true, 2},
        EndCase{"ComponentDestroyed", [](TestWorld& w, Host& h, RoutineHandle) { w.Destroy(h); }, true, 2},
        EndCase{"ComponentDisabledOnly", [](TestWorld&, Host& h, RoutineHandle) { h.SetEnabled(false); }, false}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(RoutineRefusal, StartingOnAnInactiveObjectIsRefusedAndLogged) {
    TestWorld world;
    bool ran = false;
    SceneObject& object = world.CreateObject("sleeper");
    Host& host = object.AddComponent<Host>();
    object.SetActive(false);
    auto body = [&]() -> Routine {
        ran = true;
        co_return;
    };
    RoutineHandle handle = host.StartRoutine(body());
    world.Step(2);
    // body() has already been called by now, so this also shows that a routine does no work until
    // StartRoutine accepts it.
    EXPECT_FALSE(ran);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
}

TEST(RoutineRefusal, ReactivatingDoesNotRestartAnEndedRoutine) {
    TestWorld world;
    int ticks = 0;
    SceneObject& object = world.CreateObject("o");
    Host& host = object.AddComponent<Host>();
    auto body = [&]() -> Routine {
        while (true) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    host.StartRoutine(body());
    object.SetActive(false);
    object.SetActive(true);
    world.Step(3);
    // The one tick comes from the start itself, before the first wait; deactivation ended the
    // routine there.
    EXPECT_EQ(ticks, 1);
}

TEST(RoutineSelfStop, ARoutineMayStopItsOwnOwnerSafely) {
    TestWorld world;
    Host& host = world.CreateObject("o").AddComponent<Host>();
    bool after = false;
    auto body = [&]() -> Routine {
        co_await NextFrame{};
        // The coroutine is running when it is stopped, so its frame has to last until the next
        // wait: the line after the call still uses it.
        host.StopAllRoutines();
        after = true;  // the body carries on to its next wait, then is gone
        co_await NextFrame{};
        ADD_FAILURE() << "resumed after being stopped";
    };
    host.StartRoutine(body());
    world.Step(3);
    EXPECT_TRUE(after);
}

}  // namespace
}  // namespace Orvel

namespace Orvel {
namespace {

// A component that starts one more routine on itself as it is destroyed.
class StartsOnDestroy : public Component {
public:
    std::function<Routine()> body;
    // The closure lives in this component's body, so a routine resumed after the component is gone
    // would reach for captures that no longer exist.
    void OnDestroy() override { StartRoutine(body()); }
};

TEST(RoutineOwnerGone, ARoutineStartedInTheDestroyedCallEndsWithItsComponent) {
    int ticks = 0;
    TestWorld world;
    SceneObject& object = world.CreateObject("o");
    auto& component = object.AddComponent<StartsOnDestroy>();
    component.body = [&]() -> Routine {
        while (true) {
            co_await NextFrame{};
            ++ticks;
        }
    };
    world.Step();
    // Destroys the component and leaves the object, which can therefore still be asked for it
    // below.
    world.Destroy(component);
    world.Step(3);
    EXPECT_EQ(object.GetComponent<StartsOnDestroy>(), nullptr);
    EXPECT_EQ(ticks, 0) << "the routine outlived its component";
    EXPECT_EQ(world.Routines().RunningCount(), 0);
}

}  // namespace
}  // namespace Orvel
