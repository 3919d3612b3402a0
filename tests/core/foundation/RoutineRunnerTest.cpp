/*
 * Checks that the runner is found through SystemManager while it is enabled, and that a routine
 * depends on the component it was started on, not on the object that asked for it. Count adds one
 * to steps per frame, so steps shows how far a routine came.
 */
#include <gtest/gtest.h>

#include "core/foundation/RoutineRunner.h"
#include "core/foundation/SystemManager.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {
namespace {

class RoutineRunnerTest : public testing::Test {
protected:
    // Must stay above the runner and the requester, whose initialisers create them in it.
    TestWorld world;
    RoutineRunner& runner = world.CreateObject("runner").AddComponent<RoutineRunner>();
    SceneObject& requester = world.CreateObject("requester");
    int steps = 0;

    Routine Count(int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
            ++steps;
        }
    }
};

TEST_F(RoutineRunnerTest, RegistersWhileEnabled) {
    EXPECT_EQ(SystemManager::Get<RoutineRunner>(), &runner);
    runner.SetEnabled(false);
    EXPECT_FALSE(SystemManager::Has<RoutineRunner>());
    EXPECT_NO_THROW(runner.SetEnabled(true));
    EXPECT_EQ(SystemManager::Get<RoutineRunner>(), &runner);
    world.Destroy(runner.GetObject());
    world.Step();
    EXPECT_FALSE(SystemManager::Has<RoutineRunner>());
}

TEST_F(RoutineRunnerTest, ARoutineOnTheRunnerOutlivesItsRequester) {
    SystemManager::Get<RoutineRunner>()->StartRoutine(Count(4));
    world.Step();
    requester.SetActive(false);
    // Six frames in all for a count of four, so the routine has run to its end.
    world.Step(5);
    EXPECT_EQ(steps, 4);
}

TEST_F(RoutineRunnerTest, TheSameRoutineOnAnInactiveRequesterDoesNotRun) {
    struct Owner : Component {};
    Owner& owner = requester.AddComponent<Owner>();
    requester.SetActive(false);
    owner.StartRoutine(Count(4));
    world.Step(5);
    EXPECT_EQ(steps, 0);
}

}  // namespace
}  // namespace Orvel::Core
