// Items in the figures' hands, end to end: the real figures from content/, a scripted finger that
// carries items onto them, picks them up again and carries the figure.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/core/items/HoldFixture.h"

namespace Orvel::Core::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using HandEvent = std::pair<EHand, bool>;

// Each row: the item's hand, where it ends up, the arm blend and the hand drawings.
struct HandCase {
    const char* name;
    EHand targets;
    bool inLeftNode;
    bool left, right;  // which hands record it
    float blend;
    const char* leftHand;
    const char* rightHand;
};

class HandDropTest : public HoldTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(HandDropTest, TheItemGoesIntoItsHandAndTheArmsHoldIt) {
    const HandCase& c = GetParam();
    Character* cat = Place("Cat");
    ASSERT_NE(cat, nullptr);
    cat->isLarge = true;
    ItemHoldable& item = Item("Flag", {-4, 0}, {.targets = c.targets});
    Settle();
    ASSERT_EQ(ArmState(*cat), "None");
    CarryItem(item, Chest(*cat));

    auto& hands = Hands(*cat);
    EXPECT_TRUE(IsIn(item, hands.GetHand(c.inLeftNode)));
    EXPECT_EQ(hands.GetHandInfo(true).item == &item, c.left);
    EXPECT_EQ(hands.GetHandInfo(false).item == &item, c.right);
    EXPECT_EQ(item.dropTarget(), &hands);
    EXPECT_TRUE(item.ShowsLarge()) << "a large figure holds the large rendition";
    EXPECT_EQ(ArmState(*cat), "HoldItem");
    EXPECT_FLOAT_EQ(Blend(*cat), c.blend);
    EXPECT_EQ(Label(*cat, "HandLeft"), c.leftHand);
    EXPECT_EQ(Label(*cat, "HandRight"), c.rightHand);
    const EHand told = c.left && c.right ? EHand::Both : c.left ? EHand::Left : EHand::Right;
    EXPECT_THAT(handJournal, ElementsAre(HandEvent{told, true}));
    EXPECT_THAT(dropJournal, ElementsAre("Flag in Cat"));
    EXPECT_THAT(Played(), ::testing::Contains("CharacterPickupItem"));
    EXPECT_THAT(Complaints(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, HandDropTest,
                         ::testing::Values(HandCase{"Left", EHand::Left, true, true, false, 0, "Cat_Hand_Hold", "Cat_Hand_Open"},
                                           HandCase{"Right", EHand::Right, false, false, true, 1, "Cat_Hand_Open", "Cat_Hand_Hold"},
                                           HandCase{"Both", EHand::Both, true, true, true, 0.5f, "Cat_Hand_Hold",
                                                    "Cat_Hand_Hold"}),
                         [](const auto& info) { return std::string(info.param.name); });

class HoldablesTest : public HoldTest {
protected:
    void SetUp() override {
        cat = Place("Cat");
        ASSERT_NE(cat, nullptr);
        Settle();
    }
    ItemHoldableDropTarget& hands() const { return Hands(*cat); }
    Character* cat = nullptr;
};

TEST_F(HoldablesTest, ASmallFigureHoldsTheSmallRenditionAndAnItemLetGoOverNothingFallsLarge) {
    ItemHoldable& item = Item("Rattle", {-4, 0});
    CarryItem(item, Chest(*cat));
    ASSERT_EQ(item.dropTarget(), &hands());
    EXPECT_FALSE(item.ShowsLarge());

    // Picked out of the hand and let go over the bare floor: it falls, lands and is large again.
    Landings landings;
    landings.Watch(*item.physicsObject());
    const Vec3 held = item.GetTransform().Position();
    Carry({held.x, item.collider()->GetBounds().center.y}, {-3, 1});
    world.StepSeconds(1);
    EXPECT_EQ(item.dropTarget(), nullptr);
    EXPECT_FALSE(item.GetTransform().IsChildOf(cat->GetTransform()));
    EXPECT_TRUE(item.ShowsLarge());
    EXPECT_THAT(landings.calls, ElementsAre(false)) << "landed on the floor";
    EXPECT_TRUE(item.physicsObject()->isSleeping());
    EXPECT_FALSE(hands().GetHandInfo(true).hasItem() || hands().GetHandInfo(false).hasItem());
    EXPECT_EQ(ArmState(*cat), "None");
    EXPECT_EQ(Label(*cat, "HandRight"), "Cat_Hand_Open");
    EXPECT_THAT(dropJournal, ElementsAre("Rattle in Cat", "Rattle taken from Cat"));
}

// The mended fault: emptying a hand told the hand listeners (and took the input priority back)
// itself and then again through the removal handler, so everything ran twice.
TEST_F(HoldablesTest, ASecondItemPushesTheFirstOutAndEachChangeIsToldOnce) {
    ItemHoldable& first = Item("Rattle", {-4, 0}, {.targets = EHand::Right});
    ItemHoldable& second = Item("Teddy", {4, 0}, {.targets = EHand::Right});
    CarryItem(first, Chest(*cat));
    ASSERT_EQ(first.dropTarget(), &hands());
    CarryItem(second, Chest(*cat));
    world.StepSeconds(1);

    EXPECT_EQ(hands().GetHandInfo(false).item, &second);
    EXPECT_TRUE(IsIn(second, hands().GetHand(false)));
    EXPECT_EQ(first.dropTarget(), nullptr);
    EXPECT_FALSE(first.GetTransform().IsChildOf(cat->GetTransform()));
    EXPECT_TRUE(first.physicsObject()->isSleeping()) << "it fell and landed";
    EXPECT_THAT(handJournal, ElementsAre(HandEvent{EHand::Right, true}, HandEvent{EHand::Right, false},
                                         HandEvent{EHand::Right, true}));
    EXPECT_THAT(dropJournal, ElementsAre("Rattle in Cat", "Rattle pushed out of Cat", "Teddy in Cat"));
    EXPECT_EQ(ArmState(*cat), "HoldItem");
    EXPECT_FLOAT_EQ(Blend(*cat), 1);
    EXPECT_THAT(Complaints(), IsEmpty());
}

TEST_F(HoldablesTest, AnItemTakenOutOfOneHandAndDroppedNearTheOtherSwapsHands) {
    ItemHoldable& item = Item("Rattle", {-4, 0});
    // Let go nearer the right hand: the nearer hand takes an item of any hand.
    CarryItem(item, Hand(*cat, false) + Vec2{0.1f, 0.3f});
    ASSERT_EQ(hands().GetHandInfo(false).item, &item);
    const Vec3 held = item.GetTransform().Position();
    Carry({held.x, item.collider()->GetBounds().center.y}, Hand(*cat, true) + Vec2{-0.1f, 0.3f});

    EXPECT_EQ(hands().GetHandInfo(true).item, &item);
    EXPECT_FALSE(hands().GetHandInfo(false).hasItem());
    EXPECT_TRUE(IsIn(item, hands().GetHand(true)));
    EXPECT_FLOAT_EQ(Blend(*cat), 0);
    EXPECT_EQ(Label(*cat, "HandLeft"), "Cat_Hand_Hold");
    EXPECT_EQ(Label(*cat, "HandRight"), "Cat_Hand_Open");
    EXPECT_THAT(handJournal, ElementsAre(HandEvent{EHand::Right, true}, HandEvent{EHand::Right, false},
                                         HandEvent{EHand::Left, true}));
}

TEST_F(HoldablesTest, AFigureCarriedByTheFingerTakesItsItemAlong) {
    ItemHoldable& item = Item("Teddy", {-4, 0}, {.targets = EHand::Left});
    CarryItem(item, Chest(*cat));
    ASSERT_TRUE(IsIn(item, hands().GetHand(true)));

    // Picked up by its legs, carried over and let go; while carried its item can't be touched.
    const Vec2 legs{cat->GetCenter().x, 0.3f};
    Down(legs);
    world.Step(3);
    EXPECT_FALSE(item.collider()->Enabled());
    Drag(legs, legs + Vec2{3, 0.5f}, 8);
    world.Step(2);
    // The item's body follows the hand as the figure moves.
    const Vec3 inHand = item.GetTransform().Position();
    EXPECT_NEAR(item.GetObject().GetComponent<Rigidbody>()->Position().x, inHand.x, 1e-4f);
    EXPECT_NEAR(item.GetObject().GetComponent<Rigidbody>()->Position().y, inHand.y, 1e-4f);
    Up(legs + Vec2{3, 0.5f});
    world.StepSeconds(1.5f);

    EXPECT_NEAR(cat->GetTransform().Position().x, 3, 0.05f);
    EXPECT_TRUE(IsIn(item, hands().GetHand(true)));
    EXPECT_EQ(item.dropTarget(), &hands());
    EXPECT_TRUE(item.collider()->Enabled()) << "touchable again once the figure landed";
    const Vec2 hand = Hand(*cat, true);
    EXPECT_NEAR(item.GetObject().GetComponent<Rigidbody>()->Position().x, item.GetTransform().Position().x, 1e-4f);
    EXPECT_LT(std::abs(item.GetTransform().Position().x - hand.x), 0.5f);
    EXPECT_THAT(handJournal, ElementsAre(HandEvent{EHand::Left, true}));
}

TEST_F(HoldablesTest, AFigureThatTakesNothingLetsTheItemFallAndAPinnedItemStaysInTheHand) {
    ItemHoldable& held = Item("Rattle", {-4, 0}, {.targets = EHand::Left});
    ItemHoldable& other = Item("Teddy", {4, 0}, {.targets = EHand::Right});
    CarryItem(held, Chest(*cat));
    ASSERT_EQ(held.dropTarget(), &hands());
    cat->SetHoldableEnabled(false);  // as when a toy holds the figure

    CarryItem(other, Chest(*cat));
    world.StepSeconds(1);
    EXPECT_EQ(other.dropTarget(), nullptr);
    EXPECT_FALSE(hands().GetHandInfo(false).hasItem());
    EXPECT_TRUE(other.physicsObject()->isSleeping()) << "fell and landed";

    // The finger on the held item neither takes it out nor drags it.
    const Vec3 p = held.GetTransform().Position();
    Carry({p.x, held.collider()->GetBounds().center.y}, {-3, 1});
    EXPECT_EQ(held.dropTarget(), &hands());
    EXPECT_TRUE(IsIn(held, hands().GetHand(true)));
    EXPECT_THAT(handJournal, ElementsAre(HandEvent{EHand::Left, true}));
}

TEST_F(HoldablesTest, AFigureGivenACupDrinks) {
    ItemHoldable& cup = Item("Cup", {-4, 0}, {.triggersDrink = true});
    ASSERT_FALSE(cat->IsDrinking());
    CarryItem(cup, Chest(*cat));
    ASSERT_EQ(cup.dropTarget(), &hands());
    EXPECT_TRUE(cat->IsDrinking());
    world.StepSeconds(0.6f);
    EXPECT_EQ(cat->lastPlayedAnimation(), ECharacterAnimation::Drink);

    // A rattle makes nobody drink.
    world.StepSeconds(2);
    ASSERT_FALSE(cat->IsDrinking());
    CarryItem(Item("Rattle", {4, 0}), Chest(*cat));
    EXPECT_FALSE(cat->IsDrinking());
}

}  // namespace
}  // namespace Orvel::Core::Testing
