/*
 * Tests the item bag and the item box, which fill their pockets with copies of templates. The bag
 * tests follow a copy from its pocket to the floor or another hierarchy and check that the count
 * per template stays right when copies are taken, destroyed, cleared or carried away. Most tests
 * use the Shop scene of the fixture, while two build a small bag with MakeBag to control its
 * templates and delay. Pockets fill over time, so the tests step the world past the delay before
 * they look. The box test adds a lid that hides the items and pauses spawning.
 */
#include <gtest/gtest.h>

#include "core/content/IDestinationObject.h"
#include "core/content/ItemSpawnerBag.h"
#include "core/content/ItemSpawnerBox.h"
#include "core/content/ItemSpawned.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "tests/core/content/ContentFixture.h"
#include "tests/core/content/SpawnerKit.h"

namespace Orvel::Core::testing {

// Destroys its object at its first frame while the fuse object is active: an item eaten the
// moment it appears.
class PopsAtOnce : public Component {
public:
    Ref<SceneObject> fuse;
    void OnFirstFrame() override {
        // An empty fuse leaves the object alone, so the reference is tested before its state is
        // read.
        if (fuse && fuse->ActiveSelf()) GetObject().GetWorld()->Destroy(GetObject());
    }
};
ORVEL_REGISTER_COMPONENT(PopsAtOnce) { type.Field("fuse", &PopsAtOnce::fuse); }

namespace {

class BagTest : public ContentTest {
protected:
    ItemSpawnerBag& Bag() { return Get<ItemSpawnerBag>("Shop/Bag"); }
    SceneObject& Pocket(int i) { return *Find("Shop/Bag/Pocket" + std::to_string(i)); }
    // Drags the item in a pocket down onto the floor, away from the bag.
    Ref<SceneObject> TakeFrom(int pocket, Vec2 to) {
        // Held as a Ref, so that callers can later test whether the item still exists. An empty
        // pocket is reported here and gives an empty Ref, which callers check before use.
        Ref<SceneObject> item(ItemIn(Pocket(pocket)));
        EXPECT_TRUE(item);
        if (!item) return item;
        // The press aims at the collider's centre, since an item's position need not lie inside
        // its collider.
        const Vec3 c = item->GetComponent<Collider>()->GetBounds().center;
        const Vec2 from{c.x, c.y};
        Down(from);
        world.Step();
        // Ten moves with a step after each carry the item gradually: i = 5 is halfway, and i = 10
        // is exactly the target.
        for (int i = 1; i <= 10; ++i) {
            MoveTo(from + (to - from) * (i / 10.0f));
            world.Step();
        }
        Up();
        world.Step();
        return item;
    }
    // Gives -1 when no entry has the name, which keeps a missing template apart from one with no
    // copies out.
    int Out(const char* name) {
        for (const SpawnInfo& s : Bag().spawns)
            if (s.item && s.item->Name() == name) return s.numSpawned;
        return -1;
    }
};

TEST_F(BagTest, FillsEachPocketAfterItsDelayWithMarkedCopiesNamedAfterTheirTemplates) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(Bag().spawns.size(), 2u) << "one entry per template";
    EXPECT_EQ(Bag().spawns[0].numAvailableSpawns, 2);
    EXPECT_EQ(Bag().spawns[1].numAvailableSpawns, 1) << "a template without entries may be out once";
    EXPECT_EQ(ItemIn(Pocket(1)), nullptr);
    world.StepSeconds(0.3f);
    EXPECT_EQ(ItemIn(Pocket(1)), nullptr) << "the delay has not passed";
    world.StepSeconds(1.5f);
    for (int p : {1, 2}) {
        SceneObject* item = ItemIn(Pocket(p));
        ASSERT_NE(item, nullptr) << p;
        EXPECT_TRUE(item->Name() == "Ball" || item->Name() == "Block") << item->Name();
        EXPECT_NE(item->GetComponent<ItemSpawned>(), nullptr);
        EXPECT_TRUE(item->GetComponent<Collider>()->Enabled());
    }
    EXPECT_EQ(Bag().SpawnedItems().size(), 2u);
    EXPECT_EQ(Out("Ball") + Out("Block"), 2);
}

TEST_F(BagTest, SpawnsUntilEveryTemplateIsOutToItsCountAndRefillsWhenOneGoes) {
    ASSERT_TRUE(loaded);
    world.StepSeconds(2);
    // Ball may be out twice and Block once: three in all, for two pockets.
    Ref<SceneObject> first = TakeFrom(1, {4, -6.5f});
    // An item taken to the floor still counts as out. After this wait three copies exist, the one
    // on the floor and one in each pocket, so no template has a copy left to give.
    world.StepSeconds(2);
    EXPECT_NE(ItemIn(Pocket(1)), nullptr) << "the free pocket was filled again";
    EXPECT_FALSE(Bag().IsEmpty());
    Ref<SceneObject> second = TakeFrom(2, {6, -6.5f});
    world.StepSeconds(2);
    EXPECT_EQ(ItemIn(Pocket(2)), nullptr) << "nothing may be out any more";
    // IsEmpty does not mean that the pockets are empty, as pocket 1 still holds its refill. At the
    // earlier check all three copies were out as well, but no pocket was waiting; now pocket 2 is
    // free and nothing can fill it.
    EXPECT_TRUE(Bag().IsEmpty());
    EXPECT_EQ(Out("Ball"), 2);
    EXPECT_EQ(Out("Block"), 1);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->Parent(), &Pocket(1)) << "taken items left their pockets";

    // The name is copied before the object is destroyed, because it is needed for the comparison
    // afterwards.
    const std::string goneName = second->Name();
    world.Destroy(*second);
    world.Step();
    EXPECT_FALSE(Bag().IsEmpty()) << "an item that goes frees its template";
    world.StepSeconds(2);
    SceneObject* refill = ItemIn(Pocket(2));
    ASSERT_NE(refill, nullptr);
    EXPECT_EQ(refill->Name(), goneName) << "only the freed template could come";
    // The three are the first item on the floor, the one in pocket 1 and the new one in pocket 2.
    EXPECT_EQ(Bag().SpawnedItems().size(), 3u);
}

TEST_F(BagTest, LeavingThePlaceClearsItsOwnItemsAndForgetsThoseCarriedAway) {
    ASSERT_TRUE(loaded);
    world.StepSeconds(2);
    Ref<SceneObject> taken = TakeFrom(1, {4, -6.5f});
    world.StepSeconds(2);
    Ref<SceneObject> carried = TakeFrom(2, {6, -6.5f});
    ASSERT_TRUE(taken && carried);
    SceneObject& train = world.CreateObject("Train");
    // This parent change is what separates the two taken items: one is left where it was dropped,
    // the other now belongs to the train.
    carried->GetTransform().SetParent(&train.GetTransform(), true);
    Ref<SceneObject> inPocket(ItemIn(Pocket(1)));
    ASSERT_TRUE(inPocket);

    // The travel code reaches the clean-up through the destination calls only.
    IDestinationObject* destination = nullptr;
    for (const auto& c : Find("Shop/Bag")->Components())
        if (auto* d = dynamic_cast<IDestinationObject*>(c.get())) destination = d;
    ASSERT_NE(destination, nullptr);
    destination->OnEnter();
    destination->OnBeginLeave();
    // The step gives a wrongly requested removal time to show before the references are tested.
    world.Step();
    EXPECT_TRUE(taken && inPocket) << "entering and beginning to leave change nothing";
    destination->OnLeave();
    world.Step();
    EXPECT_FALSE(taken);
    EXPECT_FALSE(inPocket);
    EXPECT_TRUE(carried) << "an item in another hierarchy stays";
    EXPECT_EQ(Out("Ball") + Out("Block"), 0);
    EXPECT_TRUE(Bag().SpawnedItems().empty());

    world.StepSeconds(2);
    EXPECT_NE(ItemIn(Pocket(1)), nullptr);
    EXPECT_NE(ItemIn(Pocket(2)), nullptr);
    // The total is noted before the carried item ends. The bag dropped that item from its counts
    // on leaving, so counting its end again would make the total one too low.
    const int out = Out("Ball") + Out("Block");
    world.Destroy(*carried);
    world.Step();
    EXPECT_EQ(Out("Ball") + Out("Block"), out) << "a forgotten item's end changes no count";
}

TEST_F(BagTest, ReturningAllEverywhereAlsoTakesBackWhatWasCarriedAway) {
    ASSERT_TRUE(loaded);
    world.StepSeconds(2);
    Ref<SceneObject> carried = TakeFrom(1, {4, -6.5f});
    ASSERT_TRUE(carried);
    SceneObject& train = world.CreateObject("Train");
    carried->GetTransform().SetParent(&train.GetTransform(), true);
    // Passing false extends the return to items in other hierarchies, unlike leaving the place,
    // which spares them.
    Bag().ReturnAll(false);
    world.Step();
    EXPECT_FALSE(carried);
    // Looked at after a single step, before the bag's delay can have filled the pocket again.
    EXPECT_EQ(ItemIn(Pocket(2)), nullptr);
    EXPECT_EQ(Out("Ball") + Out("Block"), 0);
}

TEST_F(BagTest, ACopyEatenWhileItAppearsLeavesTheBagFreeToSpawnAgain) {
    SceneObject& fuse = world.CreateObject("Fuse");
    SceneObject& bubble = MakeTemplate(world, "Bubble");
    bubble.AddComponent<PopsAtOnce>().fuse = &fuse;
    BagKit kit = MakeBag(world, {&bubble}, 1);
    world.Step(3);
    EXPECT_EQ(ItemIn(*kit.pockets[0]), nullptr) << "the copies pop as they come";
    // From here on copies survive their first frame. The bag can only fill the pocket if the
    // popped copies no longer count as out or as being spawned.
    fuse.SetActive(false);
    world.Step(3);
    SceneObject* item = ItemIn(*kit.pockets[0]);
    ASSERT_NE(item, nullptr) << "the bag did not stay busy with a copy that is gone";
    EXPECT_FALSE(kit.bag->IsSpawning());
    EXPECT_EQ(kit.bag->spawns[0].numSpawned, 1);
}

TEST_F(BagTest, ABagSwitchedOffWhileSpawningSpawnsAgainWhenBack) {
    SceneObject& block = MakeTemplate(world, "Brick");
    BagKit kit = MakeBag(world, {&block}, 1, 1.0f);
    // Half of the one-second delay, so the bag is switched off in the middle of a spawn.
    world.StepSeconds(0.5f);
    EXPECT_TRUE(kit.bag->IsSpawning());
    kit.root->SetActive(false);
    world.Step();
    kit.root->SetActive(true);
    // Longer than a whole delay, so the check holds whether the wait resumes or starts afresh.
    world.StepSeconds(1.5f);
    EXPECT_NE(ItemIn(*kit.pockets[0]), nullptr);
}

class BoxTest : public ContentTest {
protected:
    static constexpr Vec2 kLid{-2, -3.8f};
    ItemSpawnerBox& Box() { return Get<ItemSpawnerBox>("Shop/Box"); }
    SceneObject& Pocket() { return *Find("Shop/Box/Pocket"); }
};

TEST_F(BoxTest, ATapClosesTheLidHidesTheItemsAndStopsSpawningUntilOpenedAgain) {
    ASSERT_TRUE(loaded);
    world.StepSeconds(1);
    ASSERT_NE(ItemIn(Pocket()), nullptr);
    EXPECT_TRUE(Box().isOpen());

    Tap(kLid);
    EXPECT_FALSE(Box().isOpen());
    EXPECT_TRUE(Find("Shop/Box/LidClosed")->ActiveSelf());
    EXPECT_FALSE(Find("Shop/Box/LidOpen")->ActiveSelf());
    EXPECT_FALSE(Pocket().ActiveSelf()) << "the items are hidden";

    // The hidden item is removed so that the pocket is free. One second was enough to fill it at
    // the start, so if it stays empty now, the closed lid is the reason.
    world.Destroy(*ItemIn(Pocket()));
    world.StepSeconds(1);
    EXPECT_EQ(ItemIn(Pocket()), nullptr) << "a closed box makes nothing";

    Tap(kLid);
    EXPECT_TRUE(Box().isOpen());
    EXPECT_TRUE(Pocket().ActiveSelf());
    world.StepSeconds(1);
    EXPECT_NE(ItemIn(Pocket()), nullptr);
}

}  // namespace
}  // namespace Orvel::Core::testing
