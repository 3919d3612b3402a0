/*
 * Checks which trigger calls reach which objects, in what order, and that the calls may change the
 * world they come from. Objects are placed or moved, the world is stepped, and the journal is
 * compared line by line. Because the journal accumulates, tests clear it between phases or expect
 * the whole history. Later fixtures cover colliders that change without moving, and falling bodies
 * against few or many zones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/platform/physics/PhysicsTestKit.h"

namespace Orvel {
namespace {

using Testing::AddJournal;
using Testing::MakeBox;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// The journal outlives the world, whose components write into it until they are destroyed.
class TriggersTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    TestWorld world;

    // One physics step per frame.
    void Frame() { world.Step(1, 0.02f); }
    // Moves the transform, as dragging does, and not the body. The tests run a Frame afterwards
    // before they read the journal.
    void MoveTo(SceneObject& o, Vec2 p) { o.GetTransform().SetPosition({p.x, p.y, 0}); }
};

TEST_F(TriggersTest, AHeldKinematicObjectEntersAndLeavesAStaticTrigger) {
    auto& zone = MakeBox(world, "zone", {0, 0}, {2, 2}, std::nullopt, /*trigger*/ true);
    auto& toy = MakeBox(world, "toy", {5, 0}, {0.5f, 0.5f}, BodyType::Kinematic);
    AddJournal(zone, journal);
    AddJournal(toy, journal);
    Frame();
    EXPECT_THAT(journal, IsEmpty());

    // The toy spans 0.55 to 1.05 here, across the zone's edge at 1.
    MoveTo(toy, {0.8f, 0});  // dragged over the edge
    Frame();
    EXPECT_THAT(journal, ElementsAre("zone.enter:toy", "toy.enter:zone"));
    journal.clear();

    MoveTo(toy, {0, 0.5f});  // moving inside: no calls
    Frame();
    Frame();
    EXPECT_THAT(journal, IsEmpty());

    // The toy's left side is at 1.3 - 0.25 = 1.05, leaving a gap of 0.05 to the zone.
    MoveTo(toy, {1.3f, 0});  // just clear of the edge
    Frame();
    EXPECT_THAT(journal, ElementsAre("zone.exit:toy", "toy.exit:zone"));
    EXPECT_EQ(world.GetModule<PhysicsWorld>().TriggerPairCount(), 0u);
}

TEST_F(TriggersTest, PairsOfEveryBodyKindExceptTwoStaticOnes) {
    struct Case {
        // An empty value makes a collider without a Rigidbody. It counts as static, so it forms no
        // pair with another such collider or with a Static body.
        std::optional<BodyType> trigger, other;
        bool fires;
    };
    const Case cases[] = {
        {std::nullopt, BodyType::Kinematic, true},    {BodyType::Kinematic, BodyType::Kinematic, true},
        {BodyType::Kinematic, std::nullopt, true},    {std::nullopt, BodyType::Dynamic, true},
        {BodyType::Static, BodyType::Kinematic, true}, {std::nullopt, std::nullopt, false},
        {BodyType::Static, std::nullopt, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> local;
        TestWorld w;
        // Without gravity the dynamic box stays where it was placed, like the others.
        Physics::SetGravity({0, 0});
        auto& t = MakeBox(w, "t", {0, 0}, {2, 2}, c.trigger, true);
        auto& o = MakeBox(w, "o", {0.5f, 0}, {1, 1}, c.other);
        // The journal is on the trigger's object, so the expected line is the same whether the
        // trigger or the other side has the moving body.
        AddJournal(t, local);
        w.Step(1, 0.02f);
        if (c.fires)
            EXPECT_THAT(local, ElementsAre("t.enter:o")) << static_cast<int>(c.trigger.value_or(BodyType::Static));
        else
            EXPECT_THAT(local, IsEmpty());
        (void)o;
        w.Destroy(t);
        w.Step(1, 0.02f);
    }
}

TEST_F(TriggersTest, TwoTriggersMeetingCallBothOnce) {
    auto& a = MakeBox(world, "a", {0, 0}, {1, 1}, BodyType::Kinematic, true);
    auto& b = MakeBox(world, "b", {3, 0}, {1, 1}, BodyType::Kinematic, true);
    AddJournal(a, journal);
    AddJournal(b, journal);
    // Now a spans -0.5 to 0.5 and b 0 to 1. Each is a trigger for the other, yet each must hear
    // one enter, not two.
    MoveTo(b, {0.5f, 0});
    Frame();
    EXPECT_THAT(journal, ElementsAre("a.enter:b", "b.enter:a"));
}

TEST_F(TriggersTest, CallsReachTheBodysObjectForAColliderOnAChild) {
    auto& toy = world.CreateObject("toy");
    toy.AddComponent<Rigidbody>().SetBodyType(BodyType::Kinematic);
    // The toy has a body but no collider of its own; its shape is on this child, which follows
    // when the toy is moved.
    MakeBox(world, "hand", {0, 0}, {0.5f, 0.5f}, std::nullopt, false, 0, &toy);
    auto& zone = MakeBox(world, "zone", {3, 0}, {1, 1}, std::nullopt, true);
    AddJournal(toy, journal);
    (void)zone;
    MoveTo(toy, {3, 0});
    Frame();
    EXPECT_THAT(journal, ElementsAre("toy.enter:zone"));
}

TEST_F(TriggersTest, DeactivatingAnObjectInsideATriggerCallIsSafeAndEndsItsPairs) {
    auto& zone = MakeBox(world, "zone", {0, 0}, {4, 4}, std::nullopt, true);
    auto& first = MakeBox(world, "first", {5, 0}, {0.5f, 0.5f}, BodyType::Kinematic);
    auto& second = MakeBox(world, "second", {6, 0}, {0.5f, 0.5f}, BodyType::Kinematic);
    auto& zj = AddJournal(zone, journal);
    AddJournal(first, journal);
    AddJournal(second, journal);
    // The zone swallows whatever enters it.
    zj.onEnter = [](Collider& other) { other.GetObject().SetActive(false); };
    MoveTo(first, {0, 0});
    MoveTo(second, {0.5f, 0});
    Frame();
    // The swallowed objects' own components are off by then; exits follow the enters already due.
    EXPECT_THAT(journal, ElementsAre("zone.enter:first", "zone.enter:second", "zone.exit:first", "zone.exit:second"));
    EXPECT_EQ(world.GetModule<PhysicsWorld>().TriggerPairCount(), 0u);
    // The second object was moved to this very point, so finding the zone shows that a deactivated
    // collider has left the queries.
    EXPECT_EQ(Physics::OverlapPoint({0.5f, 0})->GetObject().Name(), "zone");
    journal.clear();
    Frame();
    EXPECT_THAT(journal, IsEmpty());

    // Back again: a new enter.
    zj.onEnter = nullptr;
    // It is still at the origin where it was swallowed, so it enters again without being moved.
    first.SetActive(true);
    Frame();
    EXPECT_THAT(journal, ElementsAre("zone.enter:first", "first.enter:zone"));
}

TEST_F(TriggersTest, DisablingAColliderSendsTheExitAndKeepsItOutUntilEnabled) {
    auto& zone = MakeBox(world, "zone", {0, 0}, {2, 2}, std::nullopt, true);
    auto& toy = MakeBox(world, "toy", {0, 0}, {0.5f, 0.5f}, BodyType::Kinematic);
    AddJournal(zone, journal);
    Frame();
    EXPECT_THAT(journal, ElementsAre("zone.enter:toy"));
    toy.GetComponent<BoxCollider>()->SetEnabled(false);
    // The exit is already there before the next step. The Frame after it must not add a second
    // one.
    EXPECT_THAT(journal, ElementsAre("zone.enter:toy", "zone.exit:toy"));
    Frame();
    EXPECT_EQ(journal.size(), 2u);
    toy.GetComponent<BoxCollider>()->SetEnabled(true);
    Frame();
    EXPECT_THAT(journal, ElementsAre("zone.enter:toy", "zone.exit:toy", "zone.enter:toy"));
}

// Makes and destroys objects with bodies from inside its calls.
class Spawner : public Component {
public:
    // Must be set before the first step, because both calls write through it without a check.
    std::vector<std::string>* journal = nullptr;
    // Every enter makes another box at the origin, which enters on a later step and spawns in
    // turn. A test therefore sees one "spawned" per frame for as long as it steps.
    void OnTriggerEnter(Collider& other) override {
        auto& made = MakeBox(*GetObject().GetWorld(), "made", {0, 0}, {0.2f, 0.2f}, BodyType::Dynamic);
        // Keeps the new box from falling, so it is still inside the zone at the next step.
        made.GetComponent<Rigidbody>()->SetGravityScale(0);
        // The object's name is still read in the exit call, so destruction must not take effect on
        // the spot.
        GetObject().GetWorld()->Destroy(other.GetObject());
        journal->push_back("spawned");
    }
    void OnTriggerExit(Collider& other) override { journal->push_back("exit:" + other.GetObject().Name()); }
};

TEST_F(TriggersTest, CreatingAndDestroyingBodiesInsideCallsIsSafe) {
    auto& zone = MakeBox(world, "zone", {0, 0}, {2, 2}, std::nullopt, true);
    zone.AddComponent<Spawner>().journal = &journal;
    MakeBox(world, "toy", {0, 0}, {0.5f, 0.5f}, BodyType::Kinematic);
    Frame();
    EXPECT_THAT(journal, ElementsAre("spawned", "exit:toy"));  // the toy went at the end of the frame
    journal.clear();
    Frame();
    // The made box entered the zone on the next step and is itself destroyed.
    EXPECT_THAT(journal, ElementsAre("spawned", "exit:made"));
    // The box made during the second frame has not entered yet, so it is still in the scene.
    EXPECT_NE(world.ActiveScene()->FindRoot("made"), nullptr);
}

class Thrower : public Component {
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

TEST_F(TriggersTest, AnExceptionInACallIsLoggedAndTheOthersCarryOn) {
    auto& zone = MakeBox(world, "zone", {0, 0}, {2, 2}, std::nullopt, true);
    zone.AddComponent<Thrower>();
    AddJournal(zone, journal);
    MakeBox(world, "toy", {0, 0}, {0.5f, 0.5f}, BodyType::Kinematic);
    Frame();
    // The log line names the component type, the call, the object and the exception's text.
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "Exception in Thrower.OnTriggerEnter on 'zone': boom"));
    EXPECT_THAT(journal, ElementsAre("zone.enter:toy"));
}

}  // namespace
}  // namespace Orvel

namespace Orvel {
namespace {

class TriggerStateTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    TestWorld world;
};

TEST_F(TriggerStateTest, ResimulatedAndResizedCollidersAreTestedAgainWithoutMoving) {
    auto& zone = MakeBox(world, "zone", {0, 0}, {2, 2}, std::nullopt, true);
    auto& toy = MakeBox(world, "toy", {0, 0}, {0.5f, 0.5f}, BodyType::Kinematic);
    // Spans 1.35 to 1.85, outside the zone that ends at 1.
    auto& far = MakeBox(world, "far", {1.6f, 0}, {0.5f, 0.5f}, BodyType::Kinematic);
    AddJournal(zone, journal);
    world.Step(2);
    EXPECT_THAT(journal, ElementsAre("zone.enter:toy"));
    journal.clear();
    toy.GetComponent<Rigidbody>()->SetSimulated(false);
    world.Step(2);
    toy.GetComponent<Rigidbody>()->SetSimulated(true);
    world.Step(2);
    EXPECT_THAT(journal, ElementsAre("zone.exit:toy", "zone.enter:toy"));
    journal.clear();
    // The left side moves to 1.6 - 0.75 = 0.85, past the zone's edge at 1.
    far.GetComponent<BoxCollider>()->SetSize({1.5f, 1.5f});  // now reaching into the zone, unmoved
    world.Step(2);
    EXPECT_THAT(journal, ElementsAre("zone.enter:far"));
    journal.clear();
    // The zone now spans -0.1 to 0.1. The toy at the origin still covers it and keeps its pair, so
    // just the far one leaves.
    zone.GetComponent<BoxCollider>()->SetSize({0.2f, 0.2f});
    world.Step(2);
    EXPECT_THAT(journal, ElementsAre("zone.exit:far"));
}

}  // namespace
}  // namespace Orvel

namespace Orvel {
namespace {

TEST(TriggerPassTest, ManyMovingBodiesAndFewZonesOrTheOtherWayRound) {
    // With four balls, one zone is the smaller side and six zones are the larger; the results must
    // be the same.
    for (int zones : {1, 6}) {
        std::vector<std::string> journal;
        TestWorld world;
        std::vector<SceneObject*> zoneObjects;
        for (int z = 0; z < zones; ++z) {
            // The next zone begins at x = 2 and the outermost ball ends at 0.7, so the extra zones
            // must add no lines.
            auto& zone = MakeBox(world, "zone" + std::to_string(z), {3.0f * z, 0}, {2, 1}, std::nullopt, true);
            AddJournal(zone, journal);
        }
        for (int b = 0; b < 4; ++b) MakeBox(world, "ball" + std::to_string(b), {-0.6f + 0.4f * b, 2}, {0.2f, 0.2f}, BodyType::Dynamic);
        // In 1.2 seconds they fall about 7 units, from 2 to around -5, while the zone ends at
        // -0.5.
        world.Step(60, 0.02f);  // they fall through the first zone and out below it
        int enters = 0, exits = 0;
        for (const auto& line : journal) {
            // Matches at the start of the line only, and the comparison adds 1 or 0.
            enters += line.rfind("zone0.enter:", 0) == 0;
            exits += line.rfind("zone0.exit:", 0) == 0;
        }
        EXPECT_EQ(enters, 4) << zones;
        EXPECT_EQ(exits, 4) << zones;
        EXPECT_EQ(journal.size(), 8u) << zones;
    }
}

}  // namespace
}  // namespace Orvel
