/*
 * Exercises two area components that switch off objects entering a trigger box. The simple one
 * acts on entry alone, while the other spares an object held by a finger, keeps it in objects(),
 * and decides once it leaves or is let go. The tests build the bin first, then move things into it
 * by setting positions or by dragging, and step the world so that contacts are seen before the
 * active flags are read.
 */
#include <gtest/gtest.h>

#include "core/physics/PhysicsTriggerObjectDisabler.h"
#include "core/physics/TriggerObjectDisabler.h"
#include "tests/core/physics/DragFixture.h"

namespace Orvel::Core::Testing {
namespace {

// A bin: a switch-off area from x 2 to 4 over the whole floor band.
class ObjectDisablerTest : public DragTest {
protected:
    // The component under test goes on last, when the box already has its size and is a trigger.
    // Centred at x 3 and 2 wide, the box gives the 2 to 4 range.
    template <class T>
    T& Bin() {
        SceneObject& o = world.CreateObject("bin");
        o.SetLayer(kAreaLayer);
        o.GetTransform().SetPosition({3, 0, 0});
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize({2, 6});
        box.SetIsTrigger(true);
        return o.AddComponent<T>();
    }
    // A plain moving body with a box, no physics object.
    SceneObject& Pebble(Vec2 at) {
        SceneObject& o = world.CreateObject("pebble");
        o.GetTransform().SetPosition({at.x, at.y, 0});
        o.AddComponent<Rigidbody>().SetBodyType(BodyType::Kinematic);
        o.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f});
        return o;
    }
};

TEST_F(ObjectDisablerTest, TheSimpleAreaSwitchesOffWhatEnters) {
    Bin<TriggerObjectDisabler>();
    SceneObject& pebble = Pebble({0, 0});
    world.Step(3);
    EXPECT_TRUE(pebble.ActiveSelf());
    pebble.GetTransform().SetPosition({3, 0, 0});
    world.Step(3);
    EXPECT_FALSE(pebble.ActiveSelf());
}

TEST_F(ObjectDisablerTest, AnObjectArrivingOnItsOwnIsSwitchedOffAtOnce) {
    auto& bin = Bin<PhysicsTriggerObjectDisabler>();
    PhysicsObject& resting = *Draggable("resting", {3, 0}).physicsObject();
    SceneObject& pebble = Pebble({3, 1});
    world.Step(3);
    EXPECT_FALSE(resting.GetObject().ActiveSelf());
    EXPECT_FALSE(pebble.ActiveSelf());
    EXPECT_TRUE(bin.objects().empty());
}

TEST_F(ObjectDisablerTest, CarriedThroughByAFingerItSurvives) {
    auto& bin = Bin<PhysicsTriggerObjectDisabler>();
    PhysicsDraggable& toy = Draggable("toy", {0, 0});
    Settle();
    Down({0, 0.5f});
    // The toy moves by as much as the finger does, so 3 units to the right take it from x 0 to the
    // middle of the bin.
    Drag({0, 0.5f}, {3, 0.5f}, 4);
    world.Step(3);
    EXPECT_TRUE(toy.GetObject().ActiveSelf());
    // Held inside, it is listed as waiting instead of being switched off.
    EXPECT_EQ(bin.objects().size(), 1u);
    Drag({3, 0.5f}, {6, 0.5f}, 4);
    world.Step(3);
    // Leaving must drop the entry while the finger still holds the toy, otherwise the release at x
    // 6 could switch it off far from the bin.
    EXPECT_TRUE(bin.objects().empty());
    Up();
    world.StepSeconds(1);
    EXPECT_TRUE(toy.GetObject().ActiveSelf());
}

TEST_F(ObjectDisablerTest, LetGoInsideItIsSwitchedOffInTheNextFrame) {
    auto& bin = Bin<PhysicsTriggerObjectDisabler>();
    PhysicsDraggable& toy = Draggable("toy", {0, 0});
    Settle();
    Down({0, 0.5f});
    Drag({0, 0.5f}, {3, 0.5f}, 4);
    world.Step(3);
    Up();
    // The release alone changes nothing; the following step does the switching off and empties the
    // list.
    EXPECT_TRUE(toy.GetObject().ActiveSelf());
    world.Step();
    EXPECT_FALSE(toy.GetObject().ActiveSelf());
    EXPECT_TRUE(bin.objects().empty());
}

TEST_F(ObjectDisablerTest, TheTouchAreaOfASmallObjectIsPartOfIt) {
    Bin<PhysicsTriggerObjectDisabler>();
    PhysicsDraggable& toy = Draggable("toy", {0, 0}, {.size = {0.4f, 0.4f}});
    SceneObject* helper = toy.GetObject().Find("InputHelper");
    ASSERT_NE(helper, nullptr);
    Settle();
    Down({0, 0.2f});
    Drag({0, 0.2f}, {3, 0.2f}, 4);
    world.Step(3);
    Drag({3, 0.2f}, {6, 0.2f}, 4);
    Up();
    world.StepSeconds(1);
    EXPECT_TRUE(toy.GetObject().ActiveSelf());
    // The helper is a separate object below the toy and passes through the bin with it. Switched
    // off on its own, it would leave the toy active but hard to touch.
    EXPECT_TRUE(helper->ActiveSelf());
    // Still easy to pick up.
    Down({6.45f, 0.2f});
    // The touch is 0.45 from the toy's centre at x 6, beyond its half width of 0.2, so only the
    // helper's larger area can catch it.
    EXPECT_TRUE(toy.IsSelected());
}

}  // namespace
}  // namespace Orvel::Core::Testing
