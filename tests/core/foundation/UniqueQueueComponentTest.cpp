/*
 * Tests the queues and random bags whose items are components, where drawing an item also switches
 * its scene object on or off. The fixture builds three objects with a Cloud each and keeps them as
 * raw pointers, as Cloud Refs and as Transform Refs, so the same objects can feed different
 * containers. Active flags show what a call did to the objects, and the kind numbers show which
 * items came out. Two further tests use RandomBag with plain values and need no world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/foundation/Queues.h"
#include "core/foundation/RandomBag.h"
#include "core/foundation/RandomBagMono.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {
namespace {

class Cloud : public Component {
public:
    int kind = 0;
};

class QueueCloud : public UniqueQueueComponent<Cloud> {};

}  // namespace

// Names kind to the engine as a field of Cloud. The test of the default copy relies on copies
// carrying their template's kind.
ORVEL_REGISTER_COMPONENT(Cloud) { type.Field("kind", &Cloud::kind); }

namespace {

// Three objects under one parent, each with a Cloud; the test's queues hold them.
class ComponentQueueTest : public ::testing::Test {
protected:
    ComponentQueueTest() {
        root = &world.CreateObject("Sky");
        for (int i = 0; i < 3; ++i) {
            SceneObject& o = root->CreateChild("Cloud" + std::to_string(i));
            Cloud& c = o.AddComponent<Cloud>();
            // The kind equals the index, so a set of drawn kinds with three entries proves that
            // three different clouds came out.
            c.kind = i;
            objects.push_back(&o);
            clouds.emplace_back(&c);
            transforms.emplace_back(&o.GetTransform());
        }
    }

    // Reads raw pointers, so it must not be called once one of the three objects has been
    // destroyed.
    int ActiveCount() const {
        int n = 0;
        for (auto* o : objects) n += o->ActiveSelf() ? 1 : 0;
        return n;
    }

    // Declared first and so destroyed last: the Refs below are released while the world still
    // exists.
    TestWorld world;
    SceneObject* root = nullptr;
    std::vector<SceneObject*> objects;
    std::vector<Ref<Cloud>> clouds;
    std::vector<Ref<Transform>> transforms;
};

TEST_F(ComponentQueueTest, SwitchesTheDrawnItemsObjectsOnAndOff) {
    QueueTransform queue;
    queue.SetupFrom(transforms);
    queue.ActivateAll(false);
    EXPECT_EQ(ActiveCount(), 0);

    Ref<Transform> first = queue.FetchAndActivate();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->Owner().ActiveSelf());
    EXPECT_EQ(ActiveCount(), 1);

    queue.RecycleAndDeactivate(first);
    EXPECT_FALSE(first->Owner().ActiveSelf());
    // A recycled item joins the end, behind the two that are still waiting.
    EXPECT_EQ(queue.GetQueue().back(), first);

    queue.ActivateAll(true);
    EXPECT_EQ(ActiveCount(), 3);
}

TEST_F(ComponentQueueTest, ComponentItemsCompareByIdentityAndDrawWithoutRepetition) {
    QueueCloud queue;
    queue.SetupFrom(clouds);
    for (int cycle = 0; cycle < 10; ++cycle) {
        std::set<int> kinds;
        // A repeat within a cycle would leave fewer than three kinds in the set.
        for (int i = 0; i < 3; ++i) kinds.insert(queue.FetchAndActivate(true)->kind);
        EXPECT_EQ(kinds.size(), 3u);
    }
    // With the queue emptied, the first Recycle puts the cloud in and the second finds it there,
    // which gives exactly one warning.
    queue.Clear();
    queue.Recycle(clouds[1]);
    queue.Recycle(clouds[1]);
    EXPECT_EQ(world.log.Count(LogLevel::Warning, "Trying to recycle an object already in queue!"), 1);
}

TEST_F(ComponentQueueTest, ADestroyedItemReadsAsNoneAndIsSkipped) {
    QueueCloud queue;
    queue.SetupFrom(clouds);
    // Filled before the destruction, so the queue still holds an entry for the object that goes
    // away, and holds it at the front.
    queue.FillQueueFromData();
    world.Destroy(*objects[0]);
    world.Step();
    EXPECT_FALSE(clouds[0]);
    queue.ActivateAll(false);  // must not touch the destroyed object
    EXPECT_FALSE(objects[1]->ActiveSelf());
    EXPECT_FALSE(objects[2]->ActiveSelf());
    EXPECT_FALSE(queue.FetchAndActivate());  // the destroyed one was first in data order
    Ref<Cloud> next = queue.FetchAndActivate();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->GetObject().ActiveSelf());
}

// Switched on, the first candidate hands the queue more candidates (as a spawner might).
class Grower : public Component {
public:
    QueueCloud* queue = nullptr;
    std::vector<Ref<Cloud>> more;
    // ActivateAll reaches this in the middle of its walk over the candidates. The null check makes
    // it do nothing until the test has set queue, and clearing queue afterwards makes the
    // additions happen once.
    void OnEnable() override {
        if (!queue) return;
        for (const auto& c : more) queue->data.push_back(c);
        queue = nullptr;
    }
};

TEST_F(ComponentQueueTest, SwitchingAllReachesEachCandidateOnceWhileTheCallsChangeThem) {
    QueueCloud queue;
    queue.SetupFrom(clouds);
    // Everything is switched off first, so that switching on really enables the first object and
    // runs its Grower.
    queue.ActivateAll(false);
    // All 64 extra clouds sit on this one inactive object. If the walk reached a single one of
    // them, the object would become active.
    SceneObject& late = root->CreateChild("Late");
    late.SetActive(false);
    Grower& grower = objects[0]->AddComponent<Grower>();
    grower.queue = &queue;
    // Enough to make the candidate list move in memory while it is walked.
    for (int i = 0; i < 64; ++i) grower.more.emplace_back(&late.AddComponent<Cloud>());
    queue.ActivateAll(true);
    EXPECT_EQ(ActiveCount(), 3);
    EXPECT_FALSE(late.ActiveSelf()) << "a candidate added meanwhile waits for the next switch";
    // The 3 original candidates and the 64 added during the walk.
    EXPECT_EQ(queue.DataCount(), 67);
}

TEST(RandomBag, ReturnsEachElementOnceInEveryRound) {
    Random::Seed(7);
    const std::vector<Color> colors{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    RandomBag<Color> bag(colors);
    for (int round = 0; round < 50; ++round) {
        // Elements of a braced list are evaluated from left to right, so this is one round of
        // three draws in order.
        std::vector<Color> drawn{bag.Fetch(), bag.Fetch(), bag.Fetch()};
        for (const Color& c : colors) EXPECT_EQ(std::count(drawn.begin(), drawn.end(), c), 1) << "round " << round;
    }
}

TEST(RandomBag, AnEmptyBagGivesTheEmptyValue) {
    RandomBag<Color> bag(std::vector<Color>{});
    EXPECT_EQ(bag.Fetch(), Color::Clear());
    RandomBag<int> ints;
    EXPECT_EQ(ints.Fetch(), 0);
}

TEST_F(ComponentQueueTest, RandomBagMonoSwitchesItsTemplatesOffAndDrawnOnesOn) {
    // Building the bag already switches the templates off, before anything is drawn.
    RandomBagMono<Cloud> bag(clouds);
    EXPECT_EQ(ActiveCount(), 0) << "templates are switched off";
    std::set<int> kinds;
    for (int i = 0; i < 3; ++i) {
        Ref<Cloud> c = bag.Fetch(/*instanciate=*/false);
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->GetObject().ActiveSelf());
        kinds.insert(c->kind);
    }
    EXPECT_EQ(kinds.size(), 3u);
}

TEST_F(ComponentQueueTest, RandomBagMonoHandsOutActiveCopiesAndKeepsTheTemplatesOff) {
    auto copy = [this](Cloud& original) -> Cloud* {
        SceneObject& o = world.CreateObject(original.GetObject().Name() + " (copy)");
        Cloud& c = o.AddComponent<Cloud>();
        c.kind = original.kind;
        // The copy is handed over switched off, so the active state checked below must come from
        // the bag and not from this function.
        o.SetActive(false);
        return &c;
    };
    RandomBagMono<Cloud> bag(clouds, copy);
    Ref<Cloud> made = bag.Fetch();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->GetObject().ActiveSelf());
    EXPECT_EQ(made->GetObject().Parent(), nullptr);
    // ActiveCount looks at the three templates alone, so an active copy does not disturb the zero.
    EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(ComponentQueueTest, RandomBagMonoCopiesThroughTheEngineByDefault) {
    RandomBagMono<Cloud> bag(clouds);
    std::set<int> kinds;
    for (int i = 0; i < 3; ++i) {
        Ref<Cloud> made = bag.Fetch();
        ASSERT_TRUE(made);
        EXPECT_TRUE(made->GetObject().ActiveInHierarchy());
        EXPECT_EQ(std::find(clouds.begin(), clouds.end(), made), clouds.end()) << "a copy, not the template";
        kinds.insert(made->kind);
    }
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(ActiveCount(), 0) << "the templates stay off";

    RandomBagMono<Transform> places(transforms);
    Ref<Transform> place = places.Fetch();
    ASSERT_TRUE(place);
    EXPECT_TRUE(place->Owner().ActiveInHierarchy());
    // Drawing a Transform copies its whole object, so the Cloud beside it must be there too.
    EXPECT_NE(place->Owner().GetComponent<Cloud>(), nullptr);
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace Orvel::Core
