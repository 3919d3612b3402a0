/*
 * Checks which state a series of requests leaves a physics object in, and whether its body type
 * and its frozen and sleeping flags match. The table-driven test lets a toy settle in a room, runs
 * the requests of one case and checks at once, without another step, so the changes must happen
 * inside the calls. The two longer tests step the world afterwards to see what lasts: a lift
 * requested before a room is registered, and a freeze carried through switching off and on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "tests/core/physics/DepthTestKit.h"

namespace Orvel::Core {
namespace {

using Testing::Landings;
using Testing::MakeObject;
using Testing::MakeRoom;
using ::testing::ElementsAre;

// What the object reports and what its body is must agree, whatever the order of requests.
struct StateCase {
    // Becomes part of the test name through the generator at the end of the table, so it must be
    // unique and hold only letters, digits and underscores.
    const char* name;
    // Runs on a toy that has already started and gone to sleep; the hand is there to act as
    // controller and may be ignored.
    std::function<void(PhysicsObject&, SceneObject& hand)> requests;
    PhysicsState state;
    bool dynamic;
    // Does not follow from the state alone: a disabled object can still be frozen, as
    // SwitchedOffFrozen expects.
    bool frozen;
    bool sleeping;
};

class PhysicsStateTest : public ::testing::TestWithParam<StateCase> {
protected:
    TestWorld world;
};

TEST_P(PhysicsStateTest, TheBodyAndTheFlagsFollowTheState) {
    const StateCase& c = GetParam();
    MakeRoom(world);
    auto& o = MakeObject(world, "toy", {0, 0});
    SceneObject& hand = world.CreateObject("hand");
    // Gives the toy time to find the room and fall asleep; the Started case, which requests
    // nothing, checks this starting point.
    world.Step(3);
    c.requests(o, hand);
    EXPECT_EQ(o.state(), c.state) << ToString(o.state());
    EXPECT_EQ(o.rigidbody()->IsDynamic(), c.dynamic);
    EXPECT_EQ(o.isFrozen(), c.frozen);
    EXPECT_EQ(o.isSleeping(), c.sleeping);
}

using S = PhysicsState;
INSTANTIATE_TEST_SUITE_P(
    Requests, PhysicsStateTest,
    ::testing::Values(
        StateCase{"Started", [](PhysicsObject&, SceneObject&) {}, S::Asleep, false, false, true},
        StateCase{"SleepFrozen", [](PhysicsObject& o, SceneObject&) { o.Sleep(true); }, S::Frozen, false, true, true},
        // Frozen is a way of being asleep: a frozen object that is made dynamic falls unfrozen.
        StateCase{"FrozenThenDynamic",
                  [](PhysicsObject& o, SceneObject&) {
                      o.Sleep(true);
                      o.ChangeBodyType(true);
                  },
                  S::Falling, true, false, false},
        StateCase{"FrozenSleepsOnFrozen",
                  [](PhysicsObject& o, SceneObject&) {
                      o.Sleep(true);
                      // A plain Sleep must not weaken the freeze to Asleep.
                      o.Sleep();
                  },
                  S::Frozen, false, true, true},
        StateCase{"Held", [](PhysicsObject& o, SceneObject& h) { o.TakeControl(&h); }, S::Held, false, false, false},
        // A controller moves a held object; making it dynamic would let gravity fight the finger.
        StateCase{"HeldStaysKinematicOnWakeup",
                  [](PhysicsObject& o, SceneObject& h) {
                      o.TakeControl(&h);
                      o.Wakeup();
                  },
                  S::Held, false, false, false},
        StateCase{"ReleasedFalls",
                  [](PhysicsObject& o, SceneObject& h) {
                      o.TakeControl(&h);
                      o.ReleaseControl(&h);
                  },
                  S::Falling, true, false, false},
        StateCase{"ReleasedKinematic",
                  [](PhysicsObject& o, SceneObject& h) {
                      o.TakeControl(&h);
                      // The last argument leaves the body kinematic, so the toy ends Awake instead
                      // of Falling as it does with the defaults.
                      o.ReleaseControl(&h, true, false);
                  },
                  S::Awake, false, false, false},
        StateCase{"WokenKinematic", [](PhysicsObject& o, SceneObject&) { o.Wakeup(false); }, S::Awake, false, false,
                  false},
        StateCase{"Lifted", [](PhysicsObject& o, SceneObject&) { o.SetTargetHeight(1); }, S::Falling, true, false,
                  false},
        StateCase{"SwitchedOff", [](PhysicsObject& o, SceneObject&) { o.SetEnabled(false); }, S::Disabled, false,
                  false, false},
        StateCase{"SwitchedOffFrozen",
                  [](PhysicsObject& o, SceneObject&) {
                      o.Sleep(true);
                      // Switching off ends the sleeping flag but keeps the frozen one, so that
                      // switching on again can return to Frozen.
                      o.SetEnabled(false);
                  },
                  S::Disabled, false, true, false},
        // Requests while it waits for a room are kept for the start; the body stays kinematic.
        StateCase{"TakenWhileStarting",
                  [](PhysicsObject& o, SceneObject& h) {
                      // The second argument sends the toy back to waiting for its start, although
                      // a room is registered, so TakeControl must not lead to Held yet.
                      o.Wakeup(true, true);
                      o.TakeControl(&h);
                  },
                  S::Initializing, false, false, false},
        StateCase{"MadeDynamicWhileStarting",
                  [](PhysicsObject& o, SceneObject&) {
                      o.Wakeup(false, true);
                      // The body has to stay kinematic until the start, or gravity would move the
                      // toy before it knows its floor.
                      o.ChangeBodyType(true);
                  },
                  S::Initializing, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

class PhysicsLifeTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the world and its objects go first, while the
    // landings that watch them still exist.
    Landings landings;
    TestWorld world;
};

TEST_F(PhysicsLifeTest, RequestsMadeWhileStartingTakeEffectOnceARoomIsFound) {
    auto& room = MakeRoom(world, false);
    auto& o = MakeObject(world, "toy", {0, 0});
    landings.Watch(o);
    world.Step(3);
    o.SetTargetHeight(1);  // lifted and let fall, but there is no room yet
    world.StepSeconds(0.5f);
    EXPECT_EQ(o.state(), PhysicsState::Initializing);
    EXPECT_NEAR(o.rigidbody()->Position().y, 1, 1e-5f) << "nothing falls before the start";
    room.Register();
    // The kept lift now runs its course: the toy falls from 1 to 0, lands on the floor and goes to
    // sleep. ElementsAre with a single value also rejects a second landing.
    world.StepSeconds(1);
    EXPECT_THAT(landings.calls, ElementsAre(false));
    EXPECT_EQ(o.state(), PhysicsState::Asleep);
    EXPECT_NEAR(o.rigidbody()->Position().y, 0, 1e-5f);
}

TEST_F(PhysicsLifeTest, SwitchedOffAndOnAFrozenObjectStaysFrozen) {
    MakeRoom(world);
    auto& o = MakeObject(world, "toy", {0, 3});
    world.Step(3);
    o.Sleep(true);
    o.SetEnabled(false);
    o.SetEnabled(true);
    // Leaves time for a restart after switching on; the y of 3 then shows that the toy was neither
    // dropped nor moved to the floor on the way.
    world.Step(3);
    EXPECT_EQ(o.state(), PhysicsState::Frozen);
    EXPECT_NEAR(o.rigidbody()->Position().y, 3, 1e-5f);
}

}  // namespace
}  // namespace Orvel::Core
