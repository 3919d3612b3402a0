#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include "tests/platform/physics/PhysicsTestKit.h"

namespace Orvel {
namespace {

using Testing::AddJournal;
using Testing::MakeBox;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Whether a point query there finds the collider (among the zone and others).
bool Finds(Vec2 point, const Collider* collider) {
    std::array<Collider*, 8> found{};
    int n = Physics::OverlapPoint(point, found);
    return std::find(found.begin(), found.begin() + n, collider) != found.begin() + n;
}

// A kinematic toy at rest is taken out of Box2D's step. Nothing the play logic sees may change:
// it is found, it keeps its trigger pairs without calls, things land on it, and whatever moves
// or pushes it brings it back at once.
struct RestingToy {
    std::vector<std::string> journal;
    TestWorld world;
    SceneObject& zone = MakeBox(world, "zone", {0, 0}, {3, 3}, std::nullopt, true);
    SceneObject& toy = MakeBox(world, "toy", {0, 0}, {1, 1}, BodyType::Kinematic);
    SceneObject& touch = MakeBox(world, "touch", {0, 0}, {1.4f, 1.4f}, std::nullopt, true, 0, &toy);

    RestingToy() {
        AddJournal(zone, journal);
        AddJournal(toy, journal);
        world.Step(60, 0.02f);  // Box2D has put it to sleep
        journal.clear();
    }
    Rigidbody& Body() { return *toy.GetComponent<Rigidbody>(); }
    Collider* Box() { return toy.GetComponent<BoxCollider>(); }
};

TEST(RestingKinematicTest, ARestingToyIsOutOfTheStepAndStillFoundWithItsPairsKept) {
    RestingToy r;
    ASSERT_TRUE(r.Body().IsDormant());
    EXPECT_EQ(r.world.GetModule<PhysicsWorld>().DormantBodyCount(), 1u);
    EXPECT_TRUE(Finds({0.45f, 0}, r.Box()));
    EXPECT_FALSE(Finds({0.65f, 0}, r.Box()));
    EXPECT_TRUE(Finds({0.65f, 0}, r.touch.GetComponent<Collider>()));
    EXPECT_EQ(r.Box()->AttachedRigidbody(), &r.Body());
    EXPECT_EQ(r.world.GetModule<PhysicsWorld>().TriggerPairCount(), 2u) << "zone with the box and the touch area";
    r.world.Step(20, 0.02f);
    EXPECT_THAT(r.journal, IsEmpty());
}

TEST(RestingKinematicTest, WhateverMovesOrChangesItBringsItBack) {
    struct Case {
        const char* name;
        std::function<void(RestingToy&)> act;
        Vec2 at;  // where the toy is after the steps
        std::vector<std::string> calls;
        int steps = 5;
    };
    const Case cases[] = {
        {"dragged out", [](RestingToy& r) { r.toy.GetTransform().SetPosition({6, 0, 0}); }, {6, 0},
         {"zone.exit:toy", "toy.exit:zone", "zone.exit:touch", "toy.exit:zone"}},
        {"moved by its parent", [](RestingToy& r) {
             auto& hand = r.world.CreateObject("hand");
             r.toy.GetTransform().SetParent(&hand.GetTransform());
             hand.GetTransform().SetPosition({0, 6, 0});
         }, {0, 6}, {"zone.exit:toy", "toy.exit:zone", "zone.exit:touch", "toy.exit:zone"}},
        {"given a velocity", [](RestingToy& r) { r.Body().SetVelocity({0, 100}); }, {0, 10},
         {"zone.exit:toy", "toy.exit:zone", "zone.exit:touch", "toy.exit:zone"}},
        {"made dynamic and falls", [](RestingToy& r) { r.Body().SetBodyType(BodyType::Dynamic); }, {0, -4.95f},
         {"zone.exit:toy", "toy.exit:zone", "zone.exit:touch", "toy.exit:zone"}, 50},
        {"made static: pairs with a static zone end", [](RestingToy& r) { r.Body().SetBodyType(BodyType::Static); }, {0, 0},
         {"zone.exit:toy", "toy.exit:zone", "zone.exit:touch", "toy.exit:zone"}},
        {"its touch area resized inside the zone", [](RestingToy& r) {
             r.touch.GetComponent<BoxCollider>()->SetSize({2, 2});
         }, {0, 0}, {}},
        {"zone moved away", [](RestingToy& r) { r.zone.GetTransform().SetPosition({-9, 0, 0}); }, {0, 0},
         {"zone.exit:toy", "toy.exit:zone", "zone.exit:touch", "toy.exit:zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestingToy r;
        ASSERT_TRUE(r.Body().IsDormant());
        c.act(r);
        r.world.Step(c.steps, 0.02f);
        Vec2 at = r.toy.GetTransform().Position().xy();
        EXPECT_NEAR(at.x, c.at.x, 0.1f);
        EXPECT_NEAR(at.y, c.at.y, 0.1f);
        EXPECT_TRUE(Finds(at, r.Box())) << "found where it is";
        EXPECT_EQ(r.journal, c.calls);
    }
}

TEST(RestingKinematicTest, SimulatedOffTakesItOutOfQueriesAndPairs) {
    RestingToy r;
    r.Body().SetSimulated(false);
    r.world.Step(1, 0.02f);
    EXPECT_EQ(Physics::OverlapPoint({0, 0})->GetObject().Name(), "zone");
    EXPECT_EQ(r.world.GetModule<PhysicsWorld>().TriggerPairCount(), 0u);
    r.Body().SetSimulated(true);
    r.world.Step(1, 0.02f);
    EXPECT_EQ(r.world.GetModule<PhysicsWorld>().TriggerPairCount(), 2u);
}

// A dynamic box dropped on a resting toy lands on it (one hit each way, no part), and rests there.
TEST(RestingKinematicTest, ADynamicBoxLandsOnARestingToyOnce) {
    RestingToy r;
    auto& box = MakeBox(r.world, "box", {0, 3}, {0.5f, 0.5f}, BodyType::Dynamic);
    AddJournal(box, r.journal);
    r.world.Step(100, 0.02f);
    std::vector<std::string> hits;
    for (const auto& line : r.journal)
        if (line.find(".hit:") != std::string::npos || line.find(".part:") != std::string::npos) hits.push_back(line);
    EXPECT_THAT(hits, ElementsAre("toy.hit:box", "box.hit:toy"));
    EXPECT_NEAR(box.GetTransform().Position().y, 0.75f, 0.03f);
    EXPECT_TRUE(Finds({0, 0.3f}, r.Box()));
}

// Removing the body of a resting toy hands its colliders their own static bodies, where they are.
TEST(RestingKinematicTest, RemovingTheBodyOfARestingToyLeavesItsCollidersInPlace) {
    RestingToy r;
    r.Body().SetEnabled(false);
    EXPECT_TRUE(Finds({0.45f, 0}, r.Box()));
    EXPECT_EQ(r.Box()->AttachedRigidbody(), nullptr);
    r.world.Destroy(r.toy);
    r.world.Step(2, 0.02f);
    EXPECT_EQ(Physics::OverlapPoint({0.45f, 0})->GetObject().Name(), "zone");
    EXPECT_EQ(r.world.GetModule<PhysicsWorld>().TriggerPairCount(), 0u);
}

// Resting shapes are spread over several shared bodies. Toys leaving them in any order, and
// coming back, leave every other toy found where it is and nothing found where none is.
TEST(RestingKinematicTest, ManyRestingToysComeAndGoInAnyOrder) {
    TestWorld world;
    std::vector<SceneObject*> toys;
    auto at = [](int i) { return Vec2{2.0f * static_cast<float>(i % 30), 2.0f * static_cast<float>(i / 30)}; };
    for (int i = 0; i < 300; ++i) {
        auto& toy = MakeBox(world, "toy" + std::to_string(i), at(i), {0.5f, 0.5f}, BodyType::Kinematic);
        MakeBox(world, "touch", {0, 0}, {0.8f, 0.8f}, std::nullopt, true, 0, &toy);
        toys.push_back(&toy);
    }
    world.Step(60, 0.02f);
    ASSERT_EQ(world.GetModule<PhysicsWorld>().DormantBodyCount(), 300u);
    std::vector<bool> gone(300, false);
    for (int k = 0; k < 300; k += 1) {
        int i = (k * 97) % 300;  // scrambled
        if (k % 3 == 0) {
            toys[static_cast<size_t>(i)]->SetActive(false);
            gone[static_cast<size_t>(i)] = true;
        } else if (k % 3 == 1) {
            Vec2 p = at(i) + Vec2{0, 0.05f};  // moved a little: back to life
            toys[static_cast<size_t>(i)]->GetTransform().SetPosition({p.x, p.y, 0});
        }
    }
    world.Step(1, 0.02f);
    for (int i = 0; i < 300; ++i) {
        Collider* found = Physics::OverlapPoint(at(i) + Vec2{0, 0.1f});
        if (gone[static_cast<size_t>(i)])
            EXPECT_EQ(found, nullptr) << i;
        else
            EXPECT_TRUE(found && found->AttachedRigidbody() == toys[static_cast<size_t>(i)]->GetComponent<Rigidbody>()) << i;
    }
    for (int i = 0; i < 300; ++i)
        if (gone[static_cast<size_t>(i)]) toys[static_cast<size_t>(i)]->SetActive(true);
    world.Step(60, 0.02f);
    for (int i = 0; i < 300; ++i) {
        Collider* found = Physics::OverlapPoint(at(i) + Vec2{0, 0.1f});
        EXPECT_TRUE(found && found->AttachedRigidbody() == toys[static_cast<size_t>(i)]->GetComponent<Rigidbody>()) << i;
    }
}

}  // namespace
}  // namespace Orvel
