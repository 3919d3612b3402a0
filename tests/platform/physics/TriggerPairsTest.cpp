/*
 * Counts how often a trigger pair ends, from the lines the zones write to a journal and from the
 * pair count of the physics module. One test ends a single pair in many ways; the other takes
 * apart ten pairs that share colliders. Journals are attached to the zones alone, so an enter or
 * exit gives one line, not two. Changes to a collider may report within the call itself, while
 * movement is checked after a step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/physics/PhysicsTestKit.h"

namespace Orvel {
namespace {

using Testing::AddJournal;
using Testing::MakeBox;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A pair ends exactly once whichever way one side stops overlapping, at once or at the next
// step; nothing further follows, and the pair is gone from the module.
TEST(TriggerPairsTest, APairEndsOnceWhicheverWayASideGoes) {
    struct Case {
        const char* name;
        // Receives both sides, so a case can act on the zone, the toy or the world. The two cases
        // that leave the toy a static collider end the pair without any movement, because two
        // static sides form no pair.
        std::function<void(TestWorld&, SceneObject& zone, SceneObject& toy)> end;
    };
    const Case cases[] = {
        {"toy collider disabled", [](TestWorld&, SceneObject&, SceneObject& t) { t.GetComponent<Collider>()->SetEnabled(false); }},
        {"zone collider disabled", [](TestWorld&, SceneObject& z, SceneObject&) { z.GetComponent<Collider>()->SetEnabled(false); }},
        {"toy deactivated", [](TestWorld&, SceneObject&, SceneObject& t) { t.SetActive(false); }},
        {"toy destroyed", [](TestWorld& w, SceneObject&, SceneObject& t) { w.Destroy(t); }},
        {"zone destroyed", [](TestWorld& w, SceneObject& z, SceneObject&) { w.Destroy(z); }},
        {"toy not simulated", [](TestWorld&, SceneObject&, SceneObject& t) { t.GetComponent<Rigidbody>()->SetSimulated(false); }},
        {"zone no longer a trigger", [](TestWorld&, SceneObject& z, SceneObject&) { z.GetComponent<Collider>()->SetIsTrigger(false); }},
        {"toy moved away", [](TestWorld&, SceneObject&, SceneObject& t) { t.GetTransform().SetPosition({9, 0, 0}); }},
        {"zone shrunk away", [](TestWorld&, SceneObject& z, SceneObject&) { z.GetComponent<BoxCollider>()->SetOffset({5, 0}); }},
        {"toy made static", [](TestWorld&, SceneObject&, SceneObject& t) { t.GetComponent<Rigidbody>()->SetBodyType(BodyType::Static); }},
        {"toy's body removed", [](TestWorld&, SceneObject&, SceneObject& t) { t.GetComponent<Rigidbody>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> journal;
        TestWorld world;
        auto& zone = MakeBox(world, "zone", {0, 0}, {2, 2}, std::nullopt, true);
        // The toy spans 0.25 to 0.75 in x, inside the zone's -1 to 1.
        auto& toy = MakeBox(world, "toy", {0.5f, 0}, {0.5f, 0.5f}, BodyType::Kinematic);
        AddJournal(zone, journal);
        world.Step(1, 0.02f);
        ASSERT_THAT(journal, ElementsAre("zone.enter:toy"));
        journal.clear();
        // One case destroys the zone, after which the plain reference must not be used. This
        // handle tells whether the zone is still there.
        Ref<SceneObject> zoneLeft(&zone);
        c.end(world, zone, toy);
        // One step is enough for a late exit; the further ones would reveal a repeated call.
        world.Step(3, 0.02f);
        if (zoneLeft) {  // a destroyed zone hears nothing
            EXPECT_THAT(journal, ElementsAre("zone.exit:toy"));
        }
        EXPECT_EQ(world.GetModule<PhysicsWorld>().TriggerPairCount(), 0u);
    }
}

// One toy inside five zones; the zones go one by one in a scrambled order, then the toy moves:
// each exit comes once, for the zone that went.
TEST(TriggerPairsTest, ManyPairsOfOneColliderEndOneByOne) {
    std::vector<std::string> journal;
    TestWorld world;
    std::vector<SceneObject*> zones;
    for (int i = 0; i < 5; ++i) {
        // Even the last zone, centred at 0.4, spans -1.1 to 1.9 and so contains both toys. The
        // toys overlap each other too, but neither is a trigger, which leaves 5 * 2 = 10 pairs.
        auto& z = MakeBox(world, "zone" + std::to_string(i), {0.1f * static_cast<float>(i), 0}, {3, 3}, std::nullopt, true);
        AddJournal(z, journal);
        zones.push_back(&z);
    }
    auto& toy = MakeBox(world, "toy", {0, 0}, {0.5f, 0.5f}, BodyType::Kinematic);
    auto& other = MakeBox(world, "other", {0.2f, 0}, {0.5f, 0.5f}, BodyType::Kinematic);
    world.Step(1, 0.02f);
    EXPECT_EQ(journal.size(), 10u);
    EXPECT_EQ(world.GetModule<PhysicsWorld>().TriggerPairCount(), 10u);
    journal.clear();
    for (int i : {2, 0, 4}) {
        zones[static_cast<size_t>(i)]->GetComponent<Collider>()->SetEnabled(false);
        std::string name = "zone" + std::to_string(i);
        // There has been no step since the collider was disabled, so the exits must have been sent
        // from within SetEnabled.
        EXPECT_THAT(journal, ElementsAre(name + ".exit:toy", name + ".exit:other"));
        journal.clear();
    }
    // Three zones with two toys each took 6 of the 10 pairs, leaving zones 1 and 3.
    EXPECT_EQ(world.GetModule<PhysicsWorld>().TriggerPairCount(), 4u);
    toy.GetTransform().SetPosition({20, 0, 0});
    world.Step(1, 0.02f);
    EXPECT_THAT(journal, ElementsAre("zone1.exit:toy", "zone3.exit:toy"));
    journal.clear();
    // The toy is at x = 20 by now, so the zone coming back meets just the other one.
    zones[2]->GetComponent<Collider>()->SetEnabled(true);
    world.Step(1, 0.02f);
    EXPECT_THAT(journal, ElementsAre("zone2.enter:other"));
    journal.clear();
    world.Step(5, 0.02f);
    EXPECT_THAT(journal, IsEmpty());
    (void)other;
}

}  // namespace
}  // namespace Orvel
