/*
 * Drives one arrival or one departure of a rail machine per case, on a flat rail as long as the
 * case asks. The fixture wires camera, rail, machine and both runs into one world; the test then
 * gives the case's curve to the run it picks, begins it and steps the world until the end callback
 * fires. Position and warnings are checked only after that.
 */
#include <gtest/gtest.h>

#include "game/travel/CameraFocusSystem.h"
#include "game/travel/RailMachine.h"
#include "game/travel/TravelFromDestination.h"
#include "game/travel/TravelToDestination.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraRig.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Game {
namespace {

// The side-view train's runs into and out of a place on a real rail machine, with curve and rail
// data that would leave the train standing: every run must still come to its end.
struct RunCase {
    const char* name;
    bool arrival;
    std::vector<Curve::Key> curve;
    float railEnd;  // the rail runs from x -30 to here
    const char* warning;
};
void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

class TrainRunCurves : public ::testing::TestWithParam<RunCase> {
protected:
    // The focus system gets its camera and handle while its object is still detached, so both are
    // set before it joins the world. The last step lets one frame pass before a run begins.
    TrainRunCurves() {
        SceneObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        cameraObject.AddComponent<Camera>();
        auto& rig = cameraObject.AddComponent<CameraRig>();
        rig.xDamping = rig.yDamping = 0;
        auto focusObject = world.CreateDetached("CameraFocus");
        auto& focus = focusObject->AddComponent<CameraFocusSystem>();
        focus.virtualCamera = &rig;
        focus.handle = &focusObject->CreateChild("Handle").GetTransform();
        world.Attach(std::move(focusObject));
        SceneObject& rail = world.CreateObject("Rail");
        rail.SetLayer(RailMachine::kRailLayer);
        track = &rail.AddComponent<EdgeCollider>();
        track->SetPoints({{-30, 0}, {GetParam().railEnd, 0}});
        SceneObject& machineObject = world.CreateObject("Machine");
        machine = &machineObject.AddComponent<RailMachine>();
        machine->visualRoot = &world.CreateObject("Engine").GetTransform();
        SceneObject& runs = world.CreateObject("Runs");
        in = &runs.AddComponent<TravelToDestination>();
        in->startSpeed = 8;
        in->slowDownDistance = 6;
        out = &runs.AddComponent<TravelFromDestination>();
        out->maxStartSpeed = 6;
        out->startupDistance = 4;
        out->endDistance = 4;
        out->maxEndSpeed = 8;
        world.Step();
    }

    TestWorld world;
    RailMachine* machine = nullptr;
    TravelToDestination* in = nullptr;
    TravelFromDestination* out = nullptr;
    EdgeCollider* track = nullptr;
};

TEST_P(TrainRunCurves, TheRunEndsAndTheTrainGetsThere) {
    const RunCase& c = GetParam();
    bool ended = false;
    if (c.arrival) {
        in->slowDownCurve.keys = c.curve;
        // The stop lies 20 ahead of the start. With a rail ending at 0 it is 5 beyond the track,
        // so the run has to end without reaching it.
        in->Begin(track, {-15, 0.5f, 0}, {5, 0, 0}, [&] { ended = true; });
    } else {
        out->startupCurve.keys = c.curve;
        // Begin takes no starting point here, unlike the arrival's, so the machine is placed
        // first.
        machine->Teleport({-10, 0.5f, 0}, std::nullopt);
        out->Begin(0, 0, c.railEnd, nullptr, [&] { ended = true; });
    }
    // The cap of 3600 frames turns a train that never arrives into a failed assertion instead of a
    // hanging test.
    for (int frame = 0; frame < 60 * 60 && !ended; ++frame) world.Step();
    ASSERT_TRUE(ended) << "the travel would wait for ever";
    const float x = machine->GetPosition().x;
    if (c.arrival && c.railEnd > 5)
        EXPECT_NEAR(x, 5, 0.35f) << "at the stop (the run ends once the stop, on the rail, is no longer ahead)";
    else
        EXPECT_NEAR(x, c.railEnd, 0.2f) << "at the rail's end";
    // The count is exact, so a warning repeated on every frame fails too.
    EXPECT_EQ(world.log.Count(LogLevel::Warning, c.warning), c.warning[0] ? 1 : 0);
}
// The first curve is zero over its whole second half, the last one at its very start.
INSTANTIATE_TEST_SUITE_P(
    Data, TrainRunCurves,
    ::testing::Values(
        RunCase{"BrakingCurveAtZeroBeforeTheStop", true, {{0, 1}, {0.5f, 0}, {1, 0}}, 20, ""},
        RunCase{"RailEndingBeforeTheStop", true, {{0, 1}, {1, 0.2f}}, 0,
                "TravelToDestination: the rail ends before the train stop; the train stops there"},
        RunCase{"StartUpCurveAtZero", false, {{0, 0}, {1, 1}}, 20, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel::Game
