/*
 * Loads depth physics components from JSON scene text and checks both that the values arrive and
 * that the loaded objects act on them. The table of single-field cases goes through the shared
 * field case kit, while the later tests build whole scenes from text fragments, load them into the
 * fixture's world and fetch the root objects by name. From there they call the room's clamping
 * directly, drop a toy onto a table whose landing callback is bound in the data, and read the
 * message for an unknown field. Loading messages gather in the fixture's error list, apart from
 * the load's own result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/physics/PhysicsFloorRestriction.h"
#include "core/physics/PhysicsSettings.h"
#include "core/physics/PhysicsSnapToFloor.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "tests/core/physics/DepthTestKit.h"
#include "tests/platform/data/FieldCaseKit.h"

namespace Orvel::Core {

// Where landings bound in data are reported.
class DepthDataMeter : public Component {
public:
    // One entry per reported landing, in order, so a test can check the number of landings as well
    // as their kind.
    std::vector<bool> landings;
    void Take(bool onSurface) { landings.push_back(onSurface); }
};
// The name given here is what an "operation" entry in scene data refers to, so it has to match the
// "Take" used in the bindings below.
ORVEL_REGISTER_COMPONENT(DepthDataMeter) { type.Operation("Take", &DepthDataMeter::Take); }

namespace {

using Orvel::Testing::FieldCase;

// BODY and OBJECT are pieces of a JSON component list without its brackets. OBJECT relies on
// adjacent string literals being joined, which is why its second piece begins with a comma.
#define BODY R"({"type": "Rigidbody"}, {"type": "BoxCollider", "fields": {"isTrigger": true}})"
#define OBJECT BODY R"(, {"type": "PhysicsObject"})"

// Each row gives the component type, the field, its JSON value and, where needed, the components
// that must be on the same object. Values that refer to an object use the type and field joined by
// an underscore, as in PhysicsRoom_collider.
const FieldCase kDepthFields[] = {
    {"PhysicsObject", "startFrozen", "false", BODY},
    {"PhysicsObject", "stackable", "true", BODY},
    {"PhysicsObject", "onlyFloor", "true", BODY},
    {"PhysicsObject", "updateWhileSleeping", "true", BODY},
    {"PhysicsObject", "onHitGround",
     R"([{"target": "PhysicsObject_onHitGround", "component": "DepthDataMeter", "operation": "Take"}])",
     BODY R"(, {"type": "DepthDataMeter"})"},
    {"PhysicsRoom", "collider", R"("PhysicsRoom_collider")", R"({"type": "BoxCollider"})"},
    {"PhysicsRoom", "backPadding", "0.5", R"({"type": "BoxCollider"})"},
    {"PhysicsRoom", "frontPadding", "0.25", R"({"type": "BoxCollider"})"},
    {"PhysicsRoom", "ignoreXAxis", "true", R"({"type": "BoxCollider"})"},
    {"PhysicsSettings", "depth", "2.5"},
    {"PhysicsFallThrough", "filterTypeName", R"("Rigidbody")"},
    {"PhysicsFallThrough", "isAllowed", "false"},
    {"PhysicsSnapToFloor", "target", R"("PhysicsSnapToFloor_target")", OBJECT},
    {"PhysicsFloorRestriction", "range", "[-1, 2]", OBJECT},
};

class DepthPhysicsDataTest : public ::testing::Test {
protected:
    // A true result does not mean that nothing was reported: an unknown field leaves a message in
    // errors while the load still succeeds.
    bool Load(const std::string& text) { return LoadSceneText(world, text, "place.json", nullptr, &errors); }
    SceneObject* Root(const std::string& name) { return world.ActiveScene()->FindRoot(name); }

    std::vector<std::string> errors;
    TestWorld world;
};

TEST_F(DepthPhysicsDataTest, EveryDepthPhysicsFieldLoadsFromData) {
    for (const FieldCase& c : kDepthFields) Orvel::Testing::ExpectFieldLoads(world, c);
    Orvel::Testing::ExpectEveryFieldHasACase(kDepthFields,
                                             {"PhysicsObject", "PhysicsRoom", "PhysicsSettings", "PhysicsFallThrough",
                                              "PhysicsSnapToFloor", "PhysicsFloorRestriction"});
    // These two types have no row in the table, so only their registration by name is checked.
    for (const char* marker : {"Ground", "PhysicsFallOntoIgnore"})
        EXPECT_NE(ComponentRegistry::Global().Find(marker), nullptr) << marker;
}

// The floor band of the default kit: x -10..10, y -2..2 once the paddings are off.
constexpr const char* kRoom = R"({"name": "Room", "components": [
    {"type": "BoxCollider", "fields": {"size": [20, 4.3], "isTrigger": true}},
    {"type": "PhysicsRoom", "fields": {"collider": "Room", "ignoreXAxis": %s}}]})";

// Takes the objects as one comma-separated string without the enclosing brackets.
std::string SceneWith(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }
std::string RoomText(bool ignoreXAxis) {
    // The text holds a single %s, and its two characters give way to a bare JSON boolean, without
    // quotes.
    std::string room = kRoom;
    room.replace(room.find("%s"), 2, ignoreXAxis ? "true" : "false");
    return room;
}

TEST_F(DepthPhysicsDataTest, ARoomFromDataConstrainsAsItsFieldsSay) {
    struct Case {
        bool ignoreXAxis;
        Vec2 wanted, allowed;
    };
    const Case cases[] = {
        {false, {15, 0}, {9.5f, 0}},   // kept inside the width, half the object in
        {true, {15, 0}, {15, 0}},      // the width does not count
        {false, {0, -3}, {0, -2}},     // in front of the floor: to its front edge
        {true, {0, -3}, {0, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ignoreXAxis << " " << c.wanted.x << "," << c.wanted.y);
        ASSERT_TRUE(Load(SceneWith(RoomText(c.ignoreXAxis))));
        EXPECT_THAT(errors, ::testing::IsEmpty());
        auto* room = Root("Room")->GetComponent<PhysicsRoom>();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->collider.Get(), Root("Room")->GetComponent<BoxCollider>());
        // The box is loaded 4.3 high and would reach 2.15 above its centre, so a top of 2 means
        // that 0.15 has been taken off there.
        EXPECT_NEAR(room->collider->GetBounds().Max().y, 2, 1e-5f) << "the paddings came off the box from data";
        Vec2 floor;
        // The floor's right edge is at 10 and the 0.5 passed as the second argument is kept free,
        // so a wanted x of 15 becomes 9.5. In y no such margin applies: -3 becomes exactly -2.
        Vec2 allowed = room->Constrain(c.wanted, {0.5f, 0.5f}, 0, floor);
        EXPECT_NEAR(allowed.x, c.allowed.x, 1e-4f);
        EXPECT_NEAR(allowed.y, c.allowed.y, 1e-4f);
        // The next case loads another root named Room, and Root looks it up by name, so this one
        // must be gone first.
        world.Destroy(*Root("Room"));
        world.Step();
    }
}

TEST_F(DepthPhysicsDataTest, AnObjectFromDataLandsOnATableFromDataAndTellsTheSceneBinding) {
    // The table spans x 2 to 4 and y 0.5 to 1.5, and the toy starts below it at y -1. The toy's
    // binding names Meter, which comes later in the text, so the reference has to work regardless
    // of the order of the objects.
    ASSERT_TRUE(Load(SceneWith(RoomText(false) + R"(,
        {"name": "Table", "layer": "Ground", "transform": {"position": [3, 1]},
         "components": [{"type": "BoxCollider", "fields": {"size": [2, 1], "isTrigger": true}}]},
        {"name": "Toy", "transform": {"position": [3, -1]}, "components": [
            {"type": "Rigidbody"},
            {"type": "BoxCollider", "fields": {"size": [1, 1], "offset": [0, 0.5], "isTrigger": true}},
            {"type": "PhysicsObject", "fields": {"startFrozen": false,
                "onHitGround": [{"target": "Meter", "operation": "Take"}]}}]},
        {"name": "Meter", "components": [{"type": "DepthDataMeter"}]})")));
    EXPECT_THAT(errors, ::testing::IsEmpty());
    std::string error;
    // Unlike MakeRoom, loading does not register the room here, so the test does it through the
    // registry, by operation name. The steps that follow let the toy find the room.
    ASSERT_TRUE(ComponentRegistry::Global().Invoke(*Root("Room")->GetComponent<PhysicsRoom>(), "Register", {}, &error))
        << error;
    world.Step(3);

    PhysicsObject& toy = *Root("Toy")->GetComponent<PhysicsObject>();
    SceneObject& finger = world.CreateObject("finger");
    ASSERT_TRUE(toy.TakeControl(&finger));
    toy.SetTargetHeight(2);
    toy.Move({0, 1});
    world.Step(2);
    // The toy is let go while still raised, and its target height is set to 0 only afterwards, so
    // it has a height to fall from.
    ASSERT_TRUE(toy.ReleaseControl(&finger));
    toy.SetTargetHeight(0);
    world.StepSeconds(1);
    // Exactly one landing is expected; a second one, or one on the plain floor, would change the
    // list.
    EXPECT_THAT(Root("Meter")->GetComponent<DepthDataMeter>()->landings, ::testing::ElementsAre(true))
        << "landed on the table's top edge";
    EXPECT_EQ(toy.fallingOntoCollider(), Root("Table")->GetComponent<BoxCollider>());
}

TEST_F(DepthPhysicsDataTest, AMisspeltFieldIsNamedWithItsObjectAndComponent) {
    ASSERT_TRUE(Load(SceneWith(R"({"name": "Room", "components": [{"type": "BoxCollider"},
        {"type": "PhysicsRoom", "fields": {"backPading": 1, "frontPadding": 0.5}}]})")));
    EXPECT_THAT(errors, ::testing::ElementsAre(
                            "place.json: object 'Room', component 'PhysicsRoom', field 'backPading': unknown field; ignored"));
    // The unknown field costs only itself: the valid one next to it is still applied.
    EXPECT_FLOAT_EQ(Root("Room")->GetComponent<PhysicsRoom>()->frontPadding, 0.5f);
}

}  // namespace
}  // namespace Orvel::Core
