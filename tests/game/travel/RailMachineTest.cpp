/*
 * Drives a RailMachine along edge colliders and checks where the machine, its engine visual,
 * carriages and wheels end up. The fixture wires the parts before attaching the machine, and
 * records its speed reports in shares and its stops in stops. A typical case lays a rail,
 * teleports the machine near it, calls StartTravel and steps the world, since positions and
 * reports change as frames run. Parameterised suites cover slopes, facings, wheel heights and the
 * pace at which the visuals align. The remaining cases cover the rail's end, standing still and a
 * rail on the wrong layer.
 */
#include <gtest/gtest.h>

#include "game/travel/RailFacing.h"
#include "game/travel/RailMachine.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Game {
namespace {

// A side-view train made in code: the machine, its engine visual and two carriages 2 apart, one
// wheel under the engine; rails are edge colliders on the rail layer.
class RailMachineTest : public ::testing::Test {
protected:
    RailMachineTest() {
        auto object = world.CreateDetached("Machine");
        machine = &object->AddComponent<RailMachine>();
        engine = &world.CreateObject("Engine").GetTransform();
        machine->visualRoot = engine;
        for (int i = 1; i <= 2; ++i) {
            Transform& c = world.CreateObject("Carriage" + std::to_string(i)).GetTransform();
            // The distance is measured from the part in front, not from the engine: with the
            // engine at x 0 facing right, the carriages ride at -2 and -4.
            machine->visualChildren.push_back({&c, 2.0f});
            carriages.push_back(&c);
        }
        // A child of the engine, so its local y of -0.4 is 0.1 in the world when the engine stands
        // at y 0.5.
        wheel = &world.CreateObject("Wheel", &engine->Owner()).GetTransform();
        wheel->SetLocalPosition({0, -0.4f, 0});
        machine->wheels.push_back(wheel);
        machine->speed = 3;
        // Both callbacks write to the fixture's members, so a case can read the latest share with
        // back() and count reports by size.
        machine->onTravelSpeedUpdate.Add([this](float s) { shares.push_back(s); });
        machine->onTravelStop.Add([this] { ++stops; });
        world.Attach(std::move(object));
        world.Step();
    }
    // Lays a rail from points given in world space, as its object stays at the origin. The layer
    // is part of what makes it a rail: a machine sent onto an edge on another layer logs an error.
    EdgeCollider& Rail(std::vector<Vec2> points, const std::string& name = "Rail") {
        SceneObject& o = world.CreateObject(name);
        o.SetLayer(RailMachine::kRailLayer);
        auto& edge = o.AddComponent<EdgeCollider>();
        edge.SetPoints(std::move(points));
        return edge;
    }
    Vec2 At(const Transform* t) const { return t->Position().xy(); }

    TestWorld world;
    RailMachine* machine = nullptr;
    Transform* engine = nullptr;
    Transform* wheel = nullptr;
    std::vector<Transform*> carriages;
    std::vector<float> shares;
    int stops = 0;
};

// The factor multiplies the machine's speed of 3: downhill 1.6 gives 4.8 units a second, uphill
// 0.7 gives 2.1.
struct SlopeCase {
    const char* name;
    Vec2 downRight;  // the rail's direction
    float factor;
};
void PrintTo(const SlopeCase& c, std::ostream* out) { *out << c.name; }
class RailSlope : public RailMachineTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(RailSlope, TheSlopeSetsTheSpeedFactorAndTheTrainRunsAlongItsRail) {
    const Vec2 d = GetParam().downRight;
    // The rail passes through the origin, so the distance of a point from it is simply the dot
    // product with the normal. Downhill it runs from (-16, 12) to (16, -12).
    Rail({d * -20.0f, d * 20.0f});
    machine->Teleport({0, 0.5f, 0}, Vec3(d, 0));
    // No rail is named, so the machine has to find the one it was teleported next to.
    machine->StartTravel(false, nullptr, std::nullopt);
    world.Step();
    EXPECT_NEAR(machine->speedModifier(), GetParam().factor, 1e-4f);
    // Measured from after the first step, so the move onto the rail is not counted as travel.
    const Vec2 before = machine->GetPosition().xy();
    world.Step();
    const Vec2 moved = machine->GetPosition().xy() - before;
    EXPECT_NEAR(moved.Length(), 3 * GetParam().factor * TestWorld::kFrame, 1e-3f);
    EXPECT_GT(Vec2::Dot(moved, d), 0) << "forwards along the rail";
    // The direction turned a quarter counterclockwise: (0.8, -0.6) gives (0.6, 0.8), which points
    // up from the rail.
    const Vec2 n{-d.y, d.x};
    EXPECT_NEAR(Vec2::Dot(machine->GetPosition().xy(), n), machine->offset, 1e-3f) << "offset above the rail";
    world.StepSeconds(1);
    // Each carriage rides its offset behind the one before, on the rail at the same height.
    Vec2 front = At(engine);
    for (Transform* c : carriages) {
        EXPECT_NEAR(Vec2::Distance(At(c), front), 2.0f, 1e-3f);
        EXPECT_LT(Vec2::Dot(At(c) - front, d), 0) << "behind";
        EXPECT_NEAR(Vec2::Dot(At(c), n), machine->offset, 1e-3f);
        front = At(c);
    }
    EXPECT_FALSE(shares.empty());
    // The reported share is capped at 1: downhill has a factor of 1.6 but reports 1, while uphill
    // reports 0.7.
    EXPECT_FLOAT_EQ(shares.back(), std::min(1.0f, GetParam().factor));
}
INSTANTIATE_TEST_SUITE_P(Rails, RailSlope,
                         ::testing::Values(SlopeCase{"Flat", {1, 0}, 1.0f}, SlopeCase{"Downhill", {0.8f, -0.6f}, 1.6f},
                                           SlopeCase{"Uphill", {0.8f, 0.6f}, 0.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The up vector is set by the smallest turn: the way the train faces survives it, and a train
// riding upside down is mirrored rather than turned to face back.
struct FacingCase {
    const char* name;
    Vec2 direction;
    float railY;                   // a flat rail at this height; the machine starts at y 0
    std::optional<Vec3> overrideUp;
    bool mirrored;
};
void PrintTo(const FacingCase& c, std::ostream* out) { *out << c.name; }
class RailFacingCase : public RailMachineTest, public ::testing::WithParamInterface<FacingCase> {};

// A plain turn keeps up a quarter turn counterclockwise from the direction: facing right, up is
// (0, 1). Facing left it would be (0, -1), so keeping the train upright takes a mirror. Facing
// right with up forced to (0, -1) needs one for the same reason.
TEST_P(RailFacingCase, TheTrainKeepsTheWayItFacesWhenItsUpIsSet) {
    const FacingCase& c = GetParam();
    Rail({{-30, c.railY}, {30, c.railY}});
    machine->Teleport({0, 0, 0}, std::nullopt);
    machine->SetDirection(Vec3(c.direction, 0));
    machine->StartTravel(false, nullptr, c.overrideUp);
    world.StepSeconds(1);
    ASSERT_TRUE(machine->isTraveling());
    const Vec2 at = machine->GetPosition().xy();
    // One second at speed 3 on a flat rail covers about 3 units; 2.5 leaves room for the start,
    // and a train running backwards would give a negative value.
    EXPECT_GT(Vec2::Dot(at, c.direction), 2.5f) << "ran the way it faced";
    // The rail lies 0.5 below the machine, or 0.5 above it in the upside-down case, so in each
    // case the right side of the rail keeps y at 0.
    EXPECT_NEAR(at.y, 0, 1e-3f) << "offset from the rail on its side";
    EXPECT_EQ(RailFacing::IsMirrored(machine->GetTransform()), c.mirrored);
    EXPECT_EQ(RailFacing::IsMirrored(*carriages[0]), c.mirrored);
    EXPECT_LT(Vec2::Dot(At(carriages[0]) - at, c.direction), -1.9f) << "carriages behind";
}
INSTANTIATE_TEST_SUITE_P(
    Facings, RailFacingCase,
    ::testing::Values(FacingCase{"Right", {1, 0}, -0.5f, std::nullopt, false},
                      FacingCase{"Left", {-1, 0}, -0.5f, std::nullopt, true},
                      FacingCase{"UpsideDown", {1, 0}, 0.5f, Vec3{0, -1, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The carriages start at x -2 and -4 on a rail that begins at -3, so just the second one has no
// place on it.
TEST_F(RailMachineTest, RunningOffTheRailsEndStopsOnceAndACarriageOffTheRailIsReported) {
    Rail({{-3, 0}, {4, 0}});
    machine->Teleport({0, 0.5f, 0}, std::nullopt);
    machine->StartTravel(false, nullptr, std::nullopt);
    world.Step();
    EXPECT_EQ(world.log.Count(LogLevel::Warning, "Failed to find child position!"), 1) << "the second carriage at x -4";
    // Six frames at 3 units a second move the train about 0.3, so the second carriage is near -3.7
    // and still off the rail. The unchanged count shows that the warning is not repeated each
    // frame.
    world.Step(5);
    EXPECT_EQ(world.log.Count(LogLevel::Warning, "Failed to find child position!"), 1) << "once while it hangs off";
    // The 4 units to the rail's end take about 1.3 seconds, so the machine has stopped well within
    // this time.
    world.StepSeconds(3);
    EXPECT_FALSE(machine->isTraveling());
    EXPECT_EQ(stops, 1);
    EXPECT_NEAR(machine->GetPosition().x, 4, 0.1f);
    const int reports = static_cast<int>(shares.size());
    world.Step(5);
    EXPECT_EQ(static_cast<int>(shares.size()), reports) << "a stopped machine reports nothing";
    // The machine is already standing here, and the stop event still fires again. Listeners must
    // cope with a stop that follows another stop.
    machine->StopTravel(false);
    EXPECT_EQ(stops, 2) << "every stop is told";
}

TEST_F(RailMachineTest, AMachineToldToStandReportsNoSpeed) {
    Rail({{-10, 0}, {10, 0}});
    machine->Teleport({0, 0.5f, 0}, std::nullopt);
    machine->speed = 0;
    // With a speed of 0 the machine still sends reports, and the value must be exactly 0.
    machine->StartTravel(true, nullptr, std::nullopt);
    world.Step(2);
    ASSERT_FALSE(shares.empty());
    EXPECT_EQ(shares.back(), 0.0f);
}

struct WheelCase {
    const char* name;
    float groundY;  // the ground under the wheel
    float wheelY;   // where the wheel settles
};
void PrintTo(const WheelCase& c, std::ostream* out) { *out << c.name; }
class RailWheel : public RailMachineTest, public ::testing::WithParamInterface<WheelCase> {};

// The engine stands at y 0.5, so the wheel rests at 0.1. Over ground at -0.3 it settles 0.6 above
// that, at 0.3. Over ground at -4 it stops 1 below its rest height, at -0.9, instead of following
// the ground down.
TEST_P(RailWheel, AWheelFollowsTheGroundButHangsNoLowerThanItsReach) {
    // The engine stands on a short rail; the wheel is moved out over ground of its own.
    Rail({{-6, 0}, {0.5f, 0}});
    Rail({{0.9f, GetParam().groundY}, {6, GetParam().groundY}}, "Ground");
    machine->Teleport({0, 0.5f, 0}, std::nullopt);
    machine->wheelRadius = 0.1f;
    // Standing still keeps the wheel at x 2, over the ground that starts at 0.9.
    machine->speed = 0;
    // The wheel and its rest node (made when the machine first ran) out over the ground.
    wheel->SetLocalPosition({2, -0.4f, 0});
    Transform* rest = engine->Find("Wheel_start");
    // The node is looked up by name and used on the next line, so a missing one has to end the
    // test here.
    ASSERT_NE(rest, nullptr);
    rest->SetLocalPosition({2, -0.4f, 0});
    machine->StartTravel(true, nullptr, std::nullopt);
    world.StepSeconds(3);
    EXPECT_NEAR(At(wheel).x, 2, 1e-3f);
    EXPECT_NEAR(At(wheel).y, GetParam().wheelY, 1e-3f);
}
INSTANTIATE_TEST_SUITE_P(Grounds, RailWheel,
                         ::testing::Values(WheelCase{"Near", -0.3f, -0.3f + 0.6f}, WheelCase{"FarBelow", -4, 0.1f - 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel::Game

namespace Orvel::Game {
namespace {

// The machine stands on its rail at once; the engine's and carriages' look turns towards the rail
// at their own pace, or at once when that pace is 0.
struct AlignCase {
    const char* name;
    float alignSpeed;
    float angleAfterAFrame;  // radians still to turn
};
void PrintTo(const AlignCase& c, std::ostream* out) { *out << c.name; }
class RailAlign : public RailMachineTest, public ::testing::WithParamInterface<AlignCase> {};

// The visuals start upright, 0.6435 radians off the rail's normal. At 1 radian a second one frame
// leaves 0.6435 - 1/60 = 0.627, and another second is more than enough for the rest. The machine
// itself must be aligned after that first frame in both cases.
TEST_P(RailAlign, TheVisualsTurnTowardsTheRailAtTheirPace) {
    const Vec2 d{0.8f, -0.6f};  // normal (0.6, 0.8), 0.6435 radians from world up
    Rail({d * -20.0f, d * 20.0f});
    machine->visualsAlignSpeed = GetParam().alignSpeed;
    machine->Teleport({0, 0.5f, 0}, Vec3(d, 0));
    machine->StartTravel(false, nullptr, Vec3{0, 1, 0});
    world.Step();
    const Vec2 n{0.6f, 0.8f};
    // The clamp matters: rounding can push the dot product of two unit vectors just past 1, where
    // acos returns NaN.
    auto angle = [&](const Transform& t) { return std::acos(std::clamp(Vec2::Dot(RailFacing::Up(t), n), -1.0f, 1.0f)); };
    EXPECT_NEAR(angle(machine->GetTransform()), 0, 1e-3f) << "the machine stands on the rail";
    EXPECT_NEAR(angle(*engine), GetParam().angleAfterAFrame, 2e-3f);
    world.StepSeconds(1);
    EXPECT_NEAR(angle(*engine), 0, 1e-3f);
    EXPECT_NEAR(angle(*carriages[1]), 0, 1e-3f);
}
INSTANTIATE_TEST_SUITE_P(Paces, RailAlign,
                         ::testing::Values(AlignCase{"OneRadianASecond", 1, 0.6435f - 1.0f / 60},
                                           AlignCase{"AtOnce", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel::Game

namespace Orvel::Game {
namespace {

TEST_F(RailMachineTest, ARailOffTheRailLayerIsReportedWhenTheTrainIsSentOntoIt) {
    EdgeCollider& good = Rail({{-10, 0}, {10, 0}});
    EdgeCollider& wrong = Rail({{-10, -5}, {10, -5}}, "Wrong");
    // Rail() has put it on the rail layer, so it is moved off again here.
    wrong.GetObject().SetLayer(0);
    machine->Teleport({0, 0.5f, 0}, std::nullopt);
    machine->StartTravel(false, &good, std::nullopt);
    // Counts errors of any text, so the good rail must pass without one before the wrong rail is
    // tried.
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
    machine->StartTravel(false, &wrong, std::nullopt);
    EXPECT_EQ(world.log.Count(LogLevel::Error,
                              "RailMachine on 'Machine': the rail 'Wrong' is on layer 0, not the rail layer 16; the train "
                              "cannot ride it"),
              1);
}

}  // namespace
}  // namespace Orvel::Game
