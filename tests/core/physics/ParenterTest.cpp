#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/physics/PhysicsParenter.h"
#include "tests/core/physics/DragFixture.h"

namespace Orvel::Core::Testing {
namespace {

using ::testing::ElementsAre;

// A tray (a surface from x 2 to 4, top 1.5, bottom 0.5) under the place's root, with a parenter
// area from x 1.5 to 4.5 and y 0.5 to 3.5 that hands objects landing on it to the tray.
class ParenterTest : public DragTest {
protected:
    ParenterTest() {
        place = &world.CreateObject("Place");
        tray = &MakeTable(world, "tray", {3, 1}, {2, 1});
        tray->GetTransform().SetParent(&place->GetTransform(), true);
        SceneObject& area = place->CreateChild("area");
        area.SetLayer(kAreaLayer);
        area.GetTransform().SetPosition({3, 2, 0});
        auto& box = area.AddComponent<BoxCollider>();
        box.SetSize({3, 3});
        box.SetIsTrigger(true);
        parenter = &area.AddComponent<PhysicsParenter>();
        parenter->parent = tray->GetComponent<BoxCollider>();
    }

    // A toy in front of the tray, below the area, on the place.
    PhysicsDraggable& Toy(const std::string& name = "toy") {
        return Draggable(name, {3, -1.5f}, {.parent = place});
    }
    // Picks the toy up and carries it to 1.8 above the tray, inside the area.
    void CarryOverTheTray() {
        Down({3, -1});
        Drag({3, -1}, {3, 1.8f}, 5);
        world.Step(2);
    }
    Transform* ParentOf(PhysicsDraggable& toy) { return toy.GetTransform().Parent(); }

    SceneObject* place = nullptr;
    SceneObject* tray = nullptr;
    PhysicsParenter* parenter = nullptr;
};

TEST_F(ParenterTest, ADroppedObjectBecomesAChildOfTheSurfaceOnceItHasLanded) {
    PhysicsDraggable& toy = Toy();
    PhysicsObject& object = *toy.physicsObject();
    Settle();
    CarryOverTheTray();
    EXPECT_TRUE(parenter->IsPending(object));
    world.StepSeconds(0.5f);
    EXPECT_EQ(ParentOf(toy), &place->GetTransform());  // held: it waits

    bool parentedAtLanding = true;
    object.AddOnHitGroundCallback([&](bool) { parentedAtLanding = ParentOf(toy) == &tray->GetTransform(); });
    landings.Watch(object);
    Up();
    world.Step(3);
    EXPECT_TRUE(object.isFalling());
    EXPECT_EQ(ParentOf(toy), &place->GetTransform());
    world.StepSeconds(1);
    EXPECT_THAT(landings.calls, ElementsAre(true));
    EXPECT_FALSE(parentedAtLanding);
    EXPECT_EQ(ParentOf(toy), &tray->GetTransform());
    EXPECT_EQ(parenter->PendingCount(), 0u);
    EXPECT_NEAR(toy.GetTransform().Position().x, 3, 1e-4f);  // its world position kept
    EXPECT_NEAR(Body(object).y, 1.5f, 1e-4f);

    // It travels with the tray; picked up again it goes back to the place.
    tray->GetTransform().SetPosition({4, 1, 0});
    EXPECT_NEAR(toy.GetTransform().Position().x, 4, 1e-4f);
    const Vec3 at = toy.GetTransform().Position();
    Down({at.x, at.y + 0.5f});
    EXPECT_EQ(ParentOf(toy), &place->GetTransform());
}

TEST_F(ParenterTest, AnObjectLandingOnTheFloorInsideTheAreaIsNotParented) {
    PhysicsDraggable& toy = Toy();
    Settle();
    Down({3, -1});
    Drag({3, -1}, {3, 0.9f}, 5);  // in front of the tray: it falls past it
    world.Step(2);
    ASSERT_TRUE(parenter->IsPending(*toy.physicsObject()));
    Up();
    world.StepSeconds(1);
    EXPECT_TRUE(toy.physicsObject()->isSleeping());
    EXPECT_EQ(ParentOf(toy), &place->GetTransform());
    EXPECT_EQ(parenter->PendingCount(), 0u);
}

struct ControlCase {
    const char* name;
    bool allowTheHand;
    bool waitWhileRemoteControlled;
    bool parentedWhileHeld;
};

class ParenterControlTest : public ParenterTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ParenterControlTest, ARemoteControllerMakesItWaitUnlessAllowed) {
    const ControlCase& c = GetParam();
    SceneObject& hand = world.CreateObject("hand");
    if (c.allowTheHand) parenter->allowRemoteControlledBy = &hand;
    parenter->waitWhileRemoteControlled = c.waitWhileRemoteControlled;
    PhysicsDraggable& toy = Toy();
    PhysicsObject& object = *toy.physicsObject();
    Settle();
    ASSERT_TRUE(object.TakeControl(&hand));
    object.SetTargetHeight(0.5f);
    object.Move({0, 2.8f});  // held over the tray
    world.Step(3);
    ASSERT_EQ(object.fallingOntoCollider(), tray->GetComponent<BoxCollider>());
    world.Step(2);
    EXPECT_EQ(ParentOf(toy) == &tray->GetTransform(), c.parentedWhileHeld);
    EXPECT_EQ(parenter->IsPending(object), !c.parentedWhileHeld);
}

INSTANTIATE_TEST_SUITE_P(Controllers, ParenterControlTest,
                         ::testing::Values(ControlCase{"Waits", false, true, false},
                                           ControlCase{"AllowedController", true, true, true},
                                           ControlCase{"DoesNotWait", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CharacterCase {
    const char* name;
    bool ignoreCharacters;
    const char* object;
    bool parented;
};

class ParenterCharacterTest : public ParenterTest, public ::testing::WithParamInterface<CharacterCase> {};

TEST_P(ParenterCharacterTest, FiguresAreLeftAloneWhenIgnored) {
    const CharacterCase& c = GetParam();
    PhysicsParenter::SetCharacterCheck([](const PhysicsObject& o) { return o.GetObject().Name() == "Pig"; });
    parenter->ignoreCharacters = c.ignoreCharacters;
    PhysicsDraggable& toy = Toy(c.object);
    Settle();
    CarryOverTheTray();
    Up();
    world.StepSeconds(1);
    EXPECT_EQ(ParentOf(toy) == &tray->GetTransform(), c.parented);
}

INSTANTIATE_TEST_SUITE_P(Figures, ParenterCharacterTest,
                         ::testing::Values(CharacterCase{"FigureIgnored", true, "Pig", false},
                                           CharacterCase{"FigureTaken", false, "Pig", true},
                                           CharacterCase{"ToyTaken", true, "Ball", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParenterTest, LeavingWhilePendingStopsItAndCanResetTheParentToTheRoot) {
    parenter->resetToRootOnLeave = true;
    // A toy that belongs to the tray but lies away from it, on the floor at (7, -0.5), carried
    // by a finger that keeps parents.
    PhysicsDraggable& toy = Draggable("toy", {4, -1.5f}, {.parent = tray});
    toy.parentToRootOnSelect = false;
    Settle();
    Down({7, 0});
    Drag({7, 0}, {3, 2.3f}, 4);
    world.Step(2);
    ASSERT_TRUE(parenter->IsPending(*toy.physicsObject()));
    EXPECT_EQ(ParentOf(toy), &tray->GetTransform());
    Drag({3, 2.3f}, {7, 2.3f}, 4);
    world.Step(2);
    EXPECT_FALSE(parenter->IsPending(*toy.physicsObject()));
    EXPECT_EQ(ParentOf(toy), &place->GetTransform());
}

TEST_F(ParenterTest, AParentedObjectThatLeavesStaysWhereItIs) {
    parenter->resetToRootOnLeave = true;
    PhysicsDraggable& toy = Toy();
    Settle();
    CarryOverTheTray();
    Up();
    world.StepSeconds(1);
    ASSERT_EQ(ParentOf(toy), &tray->GetTransform());
    // The tray rolls away with it, out of the area.
    tray->GetTransform().SetPosition({8, 1, 0});
    world.Step(3);
    EXPECT_EQ(ParentOf(toy), &tray->GetTransform());
}

}  // namespace
}  // namespace Orvel::Core::Testing
