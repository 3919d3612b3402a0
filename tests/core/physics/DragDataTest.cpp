/*
 * Loads a single scene text holding the drag, parenting, conveyor, vehicle and disabler
 * components, then compares the loaded members with the values written in the text. The whole tree
 * hangs under an inactive root and the world is never stepped, so the members are read as loading
 * left them. The objects are reached by name from that root, and the world's log must be empty
 * before the fields are looked at.
 */
#include <gtest/gtest.h>

#include "core/physics/PhysicsConveyor.h"
#include "core/physics/PhysicsDraggable.h"
#include "core/physics/PhysicsEngine.h"
#include "core/physics/PhysicsParenter.h"
#include "core/physics/PhysicsTriggerObjectDisabler.h"
#include "core/physics/PhysicsWheel.h"
#include "core/physics/WheelAutoRotate.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {
namespace {

// The objects stay switched off, so only what the data says is read.
TEST(DragData, EveryComponentTakesItsFieldsFromSceneData) {
    TestWorld world;
    ASSERT_TRUE(LoadSceneText(world, R"({ "objects": [ { "name": "Place", "active": false, "children": [
        { "name": "Hand" },
        { "name": "Toy", "components": [ { "type": "PhysicsDraggable", "fields": {
            "startHeight": 0.75, "clearRotationOnSelect": true, "parentToRootOnSelect": false,
            "useAudio": false, "ignoreAudioOnce": true, "ignoreAdaptHaxx": true, "adaptOffset": 0.25, "ignoreExitDeselect": true } } ] },
        { "name": "Tray", "components": [ { "type": "PhysicsParenter", "fields": {
            "waitWhileRemoteControlled": false, "allowRemoteControlledBy": "Place/Hand",
            "resetToRootOnLeave": true, "ignoreCharacters": false } } ] },
        { "name": "Belt", "components": [
            { "type": "PhysicsConveyor", "fields": { "speed": -2, "exitPush": [1, 0.5] } } ] },
        { "name": "Cart", "components": [
            { "type": "PhysicsEngine", "fields": { "power": 3, "brakePower": 4, "maxSpeed": 5 } },
            { "type": "PhysicsWheel", "fields": { "radius": 0.3 } },
            { "type": "WheelAutoRotate", "fields": { "radius": 0.4 } } ] },
        { "name": "Bin", "components": [ { "type": "TriggerObjectDisabler" }, { "type": "PhysicsTriggerObjectDisabler" } ] }
    ] } ] })", "Place.json"));
    // No error list was passed to the load, so the log is where this test looks for complaints
    // about the data.
    EXPECT_TRUE(world.log.Entries().empty());
    // The root is inactive, and the lookup has to return it all the same.
    SceneObject* place = world.ActiveScene()->FindRoot("Place");
    ASSERT_NE(place, nullptr);

    auto* toy = place->Find("Toy")->GetComponent<PhysicsDraggable>();
    ASSERT_NE(toy, nullptr);
    EXPECT_EQ(toy->startHeight, 0.75f);
    EXPECT_TRUE(toy->clearRotationOnSelect);
    EXPECT_FALSE(toy->parentToRootOnSelect);
    EXPECT_FALSE(toy->useAudio);
    // A grab with audio on would clear this flag; nothing selects the toy here, so it keeps the
    // loaded value.
    EXPECT_TRUE(toy->ignoreAudioOnce);
    EXPECT_TRUE(toy->ignoreAdaptHaxx);
    EXPECT_EQ(toy->adaptOffset, 0.25f);
    EXPECT_TRUE(toy->ignoreExitDeselect);

    auto* tray = place->Find("Tray")->GetComponent<PhysicsParenter>();
    ASSERT_NE(tray, nullptr);
    EXPECT_FALSE(tray->waitWhileRemoteControlled);
    // The data gives the path from the root, "Place/Hand", and the reference must lead to the same
    // object as the search below Place.
    EXPECT_EQ(tray->allowRemoteControlledBy.Get(), place->Find("Hand"));
    EXPECT_TRUE(tray->resetToRootOnLeave);
    EXPECT_FALSE(tray->ignoreCharacters);

    auto* belt = place->Find("Belt")->GetComponent<PhysicsConveyor>();
    ASSERT_NE(belt, nullptr);
    // A negative speed must come through with its sign, not clamped to zero.
    EXPECT_EQ(belt->speed, -2);
    EXPECT_EQ(belt->exitPush, (Vec2{1, 0.5f}));

    SceneObject* cart = place->Find("Cart");
    auto* engine = cart->GetComponent<PhysicsEngine>();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->power, 3);
    EXPECT_EQ(engine->brakePower, 4);
    EXPECT_EQ(engine->maxSpeed, 5);
    // Neither 0.3 nor 0.4 has an exact binary form, so exact equality holds only if the loaded
    // number rounds to the same float as the literal.
    EXPECT_EQ(cart->GetComponent<PhysicsWheel>()->radius, 0.3f);
    EXPECT_EQ(cart->GetComponent<WheelAutoRotate>()->radius, 0.4f);
    // The data gives this component no fields, so its presence is what is checked.
    EXPECT_NE(place->Find("Bin")->GetComponent<PhysicsTriggerObjectDisabler>(), nullptr);
}

}  // namespace
}  // namespace Orvel::Core
