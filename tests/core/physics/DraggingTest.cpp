/*
 * Runs a finger against draggable objects in the full drag fixture and checks the whole path from
 * touch to landing: whether the touch picks the object, who controls it, where its body goes,
 * which sounds play and how many landings are reported. Down, MoveTo and Up advance a frame each,
 * so the tests count frames through them and add steps where physics has to catch up. Most tests
 * settle first, so that the physics object has found the room before it is touched. Select
 * callbacks registered ahead of the draggable's own handling can hold back the pick-up or the
 * release, and several tests depend on that.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/input/EasySelectionAdapt.h"
#include "platform/data/ComponentRegistry.h"
#include "tests/core/physics/DragFixture.h"

namespace Orvel::Core::Testing {
namespace {

using ::testing::IsEmpty;
using Names = std::vector<std::string>;

class DraggingTest : public DragTest {};

// One collider size and one touch. The helper flag says whether a child named InputHelper should
// exist after settling, and picked whether the touch should select the toy.
struct TouchAreaCase {
    const char* name;
    Vec2 size;
    bool ignoreAdaptHaxx;
    Vec2 touch;  // relative to the object's position
    bool helper;
    bool picked;
};

class TouchAreaTest : public DragTest, public ::testing::WithParamInterface<TouchAreaCase> {};

TEST_P(TouchAreaTest, SmallCollidersGetALargerCircularTouchArea) {
    const TouchAreaCase& c = GetParam();
    PhysicsDraggable& toy = Draggable("toy", {0, 0}, {.size = c.size, .ignoreAdaptHaxx = c.ignoreAdaptHaxx});
    Settle();
    SceneObject* helper = toy.GetObject().Find("InputHelper");
    EXPECT_EQ(helper != nullptr, c.helper);
    EXPECT_EQ(toy.GetObject().GetComponent<EasySelectionAdapt>(), nullptr);  // it removes itself
    Down(c.touch);
    EXPECT_EQ(toy.IsSelected(), c.picked);
    // A picked toy is lifted by 0.5 within the frame of the touch; a missed one stays on its floor
    // point.
    EXPECT_NEAR(Body(toy).y, c.picked ? 0.5f : 0, 1e-5f);
}

// Touches at x 0.45 miss every box here, since the widest reaches only 0.35 from its middle, so
// there the circle alone decides. The 0.6 by 2 box shows that one small side is enough and that
// the limit itself counts as small. At 0.7 by 0.7 there is no circle: 0.45 misses, while 0.3 hits
// the box itself.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TouchAreaTest,
    ::testing::Values(
        // 0.4 <= 0.6: a circle of radius 0.5 around 0.2 above the bottom; beside the box, in the circle.
        TouchAreaCase{"HalfByFourTenths", {0.5f, 0.4f}, false, {0.45f, 0.2f}, true, true},
        TouchAreaCase{"HalfByFourTenthsOnTheBox", {0.5f, 0.4f}, false, {0, 0.2f}, true, true},
        TouchAreaCase{"SixTenthsIsStillSmall", {0.6f, 2}, false, {0.45f, 1}, true, true},
        TouchAreaCase{"SevenBySevenTenths", {0.7f, 0.7f}, false, {0.45f, 0.35f}, false, false},
        TouchAreaCase{"SevenBySevenTenthsOnTheBox", {0.7f, 0.7f}, false, {0.3f, 0.35f}, false, true},
        TouchAreaCase{"IgnoreAdaptHaxx", {0.5f, 0.4f}, true, {0.45f, 0.2f}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DraggingTest, IgnoreAudioOnceSkipsExactlyOneGrabSound) {
    PhysicsDraggable& toy = Draggable("toy", {0, 0});
    toy.ignoreAudioOnce = true;
    Settle();
    Down({0, 0.5f});
    world.Step();
    EXPECT_THAT(Played(), IsEmpty());
    // The flag is used up by the grab it silenced; the drop that follows is heard, and so is the
    // next grab.
    EXPECT_FALSE(toy.ignoreAudioOnce);
    EXPECT_NEAR(Body(toy).y, 0.5f, 1e-5f);  // picked up all the same
    Up();
    world.StepSeconds(1);
    EXPECT_EQ(Played(), (Names{"GenericDrop"}));
    Down({0, 0.5f});
    Up();
    world.Step();
    // The second drop sound is expected one frame after Up, with no time given for the fall,
    // because it goes with the release and not with the landing.
    EXPECT_EQ(Played(), (Names{"GenericDrop", "GenericGrab", "GenericDrop"}));
}

TEST_F(DraggingTest, WithoutAudioNothingPlaysAndIgnoreAudioOnceStaysSet) {
    PhysicsDraggable& toy = Draggable("toy", {0, 0});
    toy.useAudio = false;
    toy.ignoreAudioOnce = true;
    Settle();
    Down({0, 0.5f});
    Up();
    world.StepSeconds(1);
    EXPECT_THAT(Played(), IsEmpty());
    // With audio off there is no grab sound to skip, so the flag is not used up.
    EXPECT_TRUE(toy.ignoreAudioOnce);
}

TEST_F(DraggingTest, AnEarlierSelectCallbackAnsweringTrueKeepsTheObjectWhereItIs) {
    PhysicsDraggable& toy = Draggable("toy", {0, 0});
    landings.Watch(*toy.physicsObject());
    Names calls;
    // Answering true both times keeps the draggable's own handling from running on select and on
    // release. The toy therefore counts as selected while it is not ready, is not controlled and
    // does not follow the finger.
    toy.RegisterOnSelectCallback(
        [&](bool on) {
            calls.push_back(on ? "hold:on" : "hold:off");
            return true;
        },
        2);
    Settle();
    Down({0, 0.5f});
    Drag({0, 0.5f}, {2, 0.5f}, 4);
    world.Step(2);
    EXPECT_TRUE(toy.IsSelected());
    EXPECT_FALSE(toy.isReady());
    EXPECT_FALSE(toy.physicsObject()->isRemoteControlled());
    EXPECT_EQ(Body(toy), (Vec2{0, 0}));
    Up();
    world.StepSeconds(1);
    EXPECT_EQ(calls, (Names{"hold:on", "hold:off"}));
    EXPECT_EQ(Body(toy), (Vec2{0, 0}));
    // It was never lifted, so letting go causes no fall and no landing.
    EXPECT_THAT(landings.calls, IsEmpty());
    EXPECT_THAT(Played(), IsEmpty());
}

// A release taken by an earlier callback (food eaten, an item put in a place) skips the drop
// sound and the fall, but the finger's control goes back: others can take the object.
TEST_F(DraggingTest, AReleaseHeldBackByAnEarlierCallbackStillGivesTheControlBack) {
    PhysicsDraggable& toy = Draggable("toy", {0, 0});
    landings.Watch(*toy.physicsObject());
    // Answers false on select, so the pick-up goes ahead and the toy is carried, and true on
    // release, so only the release is held back.
    toy.RegisterOnSelectCallback([](bool on) { return !on; }, 1);
    Settle();
    Down({0, 0.5f});
    Drag({0, 0.5f}, {2, 0.5f}, 4);
    world.Step(2);
    ASSERT_TRUE(toy.physicsObject()->isRemoteControlled());
    Up();
    world.Step();
    // Taken after the release has run. The toy must still be at this spot a second later, because
    // the fall was skipped.
    const Vec2 released = Body(toy);
    EXPECT_FALSE(toy.physicsObject()->isRemoteControlled());
    EXPECT_FALSE(toy.isReady());
    SceneObject& other = world.CreateObject("Other");
    // This works only if the finger's control has ended; otherwise the warning checked next would
    // be logged.
    EXPECT_TRUE(toy.physicsObject()->TakeControl(&other));
    EXPECT_FALSE(world.log.Contains(LogLevel::Warning, "PhysicsObject is already controlled!"));
    toy.physicsObject()->ReleaseControl(&other, true, false);
    world.StepSeconds(1);
    EXPECT_EQ(Body(toy), released);
    EXPECT_THAT(landings.calls, IsEmpty());
    EXPECT_EQ(Played(), (Names{"GenericGrab"}));
}

TEST_F(DraggingTest, PickedUpItLeavesItsParentForTheRootOfItsHierarchyUpright) {
    SceneObject& place = world.CreateObject("Place");
    SceneObject& shelf = place.CreateChild("Shelf");
    shelf.GetTransform().SetPosition({2, 0, 0});
    shelf.GetTransform().SetLocalRotation(30);
    PhysicsDraggable& toy = Draggable("toy", {1, 0}, {.parent = &shelf});
    toy.clearRotationOnSelect = true;
    Settle();
    // The toy's local (1, 0) under a shelf at x 2 turned by 30 degrees is about (2.87, 0.5) in the
    // world. The touch point is therefore read from the toy, and 0.3 above its position is still
    // inside its unit box.
    const Vec3 at = toy.GetTransform().Position();
    ASSERT_NEAR(toy.GetTransform().Rotation(), 30, 1e-4f);
    Down({at.x, at.y + 0.3f});
    ASSERT_TRUE(toy.IsSelected());
    // The new parent is Place, the top of the toy's own hierarchy, not no parent at all. The move
    // must keep the world position, while the rotation is cleared because the toy asks for it.
    EXPECT_EQ(toy.GetTransform().Parent(), &place.GetTransform());
    EXPECT_NEAR(toy.GetTransform().Position().x, at.x, 1e-4f);
    EXPECT_NEAR(toy.GetTransform().Rotation(), 0, 1e-4f);
}

TEST_F(DraggingTest, WithoutParentToRootItStaysWithItsParent) {
    SceneObject& place = world.CreateObject("Place");
    SceneObject& shelf = place.CreateChild("Shelf");
    PhysicsDraggable& toy = Draggable("toy", {0, 0}, {.parent = &shelf});
    toy.parentToRootOnSelect = false;
    Settle();
    Down({0, 0.5f});
    EXPECT_TRUE(toy.IsSelected());
    EXPECT_EQ(toy.GetTransform().Parent(), &shelf.GetTransform());
}

TEST_F(DraggingTest, HeldExclusivelyByAnotherTheFingerStillMovesItButCannotTakeIt) {
    PhysicsDraggable& toy = Draggable("toy", {0, 0});
    PhysicsObject& object = *toy.physicsObject();
    Settle();
    SceneObject& hand = world.CreateObject("hand");
    ASSERT_TRUE(object.TakeControl(&hand, true));
    Down({0, 0.5f});
    EXPECT_TRUE(world.log.Contains(LogLevel::Warning, "PhysicsObject is already controlled!"));
    EXPECT_TRUE(object.IsController(&hand));
    Drag({0, 0.5f}, {1, 0.5f}, 3);
    world.Step(2);
    // Moving does not depend on holding the control: the finger goes 1 unit to the right and the
    // body follows, though the hand is still the controller.
    EXPECT_NEAR(Body(object).x, 1, 1e-4f);
    Up();
    EXPECT_TRUE(object.IsController(&hand));  // the release is refused and the hand keeps it
}

TEST_F(DraggingTest, ForceSelectPicksUpWithoutATouchAndIsCallableFromData) {
    PhysicsDraggable& toy = Draggable("toy", {0, 0});
    Settle();
    ASSERT_TRUE(ComponentRegistry::Global().Invoke(toy, "ForceSelect", {}));
    world.Step();
    EXPECT_TRUE(toy.isReady());
    // While held by a finger or a forced select, the controller is the draggable's own object,
    // which is how other code can tell this hold from another's.
    EXPECT_TRUE(toy.physicsObject()->IsController(&toy.GetObject()));
    EXPECT_NEAR(Body(toy).y, 0.5f, 1e-5f);
    EXPECT_EQ(Played(), (Names{"GenericGrab"}));
}

TEST_F(DraggingTest, ItCanBePickedUpAgainOnceItHasLanded) {
    PhysicsDraggable& toy = Draggable("toy", {0, 0});
    landings.Watch(*toy.physicsObject());
    Settle();
    for (int i = 0; i < 2; ++i) {
        Down({0, 0.5f});
        // The second round must lift to the same height as the first, so nothing of the earlier
        // lift may remain after the landing.
        EXPECT_NEAR(Body(toy).y, 0.5f, 1e-5f);
        Up();
        world.StepSeconds(1);
    }
    EXPECT_EQ(landings.calls.size(), 2u);
    EXPECT_EQ(Body(toy), (Vec2{0, 0}));
}

TEST_F(DraggingTest, AQuickTapLetsItFallBackWhereverTheFrameFallsBetweenPhysicsSteps) {
    PhysicsDraggable& toy = Draggable("toy", {0, 0});
    landings.Watch(*toy.physicsObject());
    Settle();
    // Frames run at 60 a second and physics steps at 50, so some frames have no step; a tap of
    // two frames starting at each of the six phases meets every case.
    for (int phase = 0; phase < 6; ++phase) {
        world.Step(phase);
        Down({0, 0.5f});
        Up();
        world.StepSeconds(1);
        EXPECT_EQ(Body(toy), (Vec2{0, 0})) << "phase " << phase;
        // The landing point is checked besides the body, since a tap must not leave a raised spot
        // behind as the toy's floor.
        EXPECT_EQ(toy.physicsObject()->fallingOntoPosition(), (Vec2{0, 0})) << "phase " << phase;
        // The list is not cleared between rounds, so it grows by exactly one landing per tap.
        EXPECT_EQ(landings.calls.size(), static_cast<size_t>(phase + 1)) << "phase " << phase;
    }
}

// Both counts include the frame that the press or the release itself takes, so neither may be less
// than 1.
struct TapsCase {
    const char* name;
    int pressFrames;
    int gapFrames;
};

class TapsTest : public DragTest, public ::testing::WithParamInterface<TapsCase> {};

// The second tap catches the toy while it is still falling back from the first: its lift
// counts from where it was caught, so it does not take a raised spot for its floor.
TEST_P(TapsTest, QuickTapsLeaveTheToyWhereItWas) {
    const TapsCase& c = GetParam();
    PhysicsDraggable& toy = Draggable("toy", {0, 0});
    Settle();
    for (int tap = 0; tap < 2; ++tap) {
        Down({0, 0.5f});
        // Down has already run one frame: a press of 2 frames needs one more step, and a press of
        // 1 needs none. The gap after Up is counted in the same way.
        world.Step(c.pressFrames - 1);
        Up();
        world.Step(c.gapFrames - 1);
    }
    world.StepSeconds(1.5f);
    EXPECT_TRUE(toy.physicsObject()->isSleeping());
    EXPECT_NEAR(Body(toy).y, 0, 1e-5f);
    EXPECT_NEAR(toy.physicsObject()->fallingOntoPosition().y, 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Taps, TapsTest,
                         ::testing::Values(TapsCase{"TwoFramePressFiveFrameGap", 2, 5}, TapsCase{"OneAndOne", 1, 1},
                                           TapsCase{"ThreeAndTen", 3, 10}, TapsCase{"TwoAndTwenty", 2, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DraggingTest, WithoutAPhysicsObjectItIsReportedAndATouchDoesNoHarm) {
    SceneObject& plain = Box("plain", {0, 0, 0});
    auto& draggable = plain.AddComponent<PhysicsDraggable>();
    // The error is expected as soon as the component is added, before any frame has run.
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "PhysicsDraggable on 'plain' needs a PhysicsObject"));
    Down({0, 0});
    Drag({0, 0}, {1, 0}, 2);
    Up();
    world.Step();
    EXPECT_FALSE(draggable.IsSelected());
    EXPECT_EQ(plain.GetTransform().Position(), Vec3{});
    // The sounds do not need a PhysicsObject, so grab and drop still play although the object does
    // not move.
    EXPECT_EQ(Played(), (Names{"GenericGrab", "GenericDrop"}));
}

}  // namespace
}  // namespace Orvel::Core::Testing
