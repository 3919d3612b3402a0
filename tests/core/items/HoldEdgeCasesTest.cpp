// The hands' rules where items meet: which hand an item of any hand goes to, what a two-handed
// item pushes out, how hold points line an item up, and what a hand gives back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/input/InputMarkers.h"
#include "tests/core/items/HoldFixture.h"

namespace Orvel::Core::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using HandEvent = std::pair<EHand, bool>;

class HoldEdgeTest : public HoldTest {
protected:
    // The figures breathe (their idle clip scales the body by a few hundredths), so an item lined
    // up in world units sits within a few thousandths of its place in the hand's frame.
    static constexpr float kNear = 5e-3f;

    Character* Figure(const char* kind = "Cat") {
        Character* c = Place(kind);
        EXPECT_NE(c, nullptr);
        Settle();
        return c;
    }
    // Out of whatever hand holds it, onto the figure near one of its hands.
    void NearHand(ItemHoldable& item, const Character& c, bool left) {
        const Vec3 p = item.GetTransform().Position();
        Carry({p.x, item.collider()->GetBounds().center.y}, Hand(c, left) + Vec2{left ? -0.1f : 0.1f, 0.3f});
    }
    // Where the named hold point of the item lies, in the frame of the hand node.
    static Vec3 HoldPointInHand(const ItemHoldable& item, const char* point, const Transform& hand) {
        return hand.InverseTransformPoint(item.GetObject().Find(point)->GetTransform().Position());
    }
};

// Each row: what the hands hold before, the item let go (its name) and the hand it is let go
// near; the hand that takes it.
struct ChoiceCase {
    const char* name;
    const char* heldName;
    bool heldLeft;
    const char* droppedName;
    bool nearLeft;
    bool takenLeft;
};

class HandChoiceTest : public HoldEdgeTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(HandChoiceTest, AnItemOfAnyHandGoesToTheHandTheRulesChoose) {
    const ChoiceCase& c = GetParam();
    Character* cat = Figure();
    ItemHoldable& held = Item(c.heldName, {-4, 0}, {.targets = c.heldLeft ? EHand::Left : EHand::Right});
    ItemHoldable& dropped = Item(c.droppedName, {4, 0});
    NearHand(held, *cat, c.heldLeft);
    ASSERT_EQ(Hands(*cat).GetHandInfo(c.heldLeft).item, &held);
    NearHand(dropped, *cat, c.nearLeft);
    EXPECT_EQ(Hands(*cat).GetHandInfo(c.takenLeft).item, &dropped);
    const bool pushedOut = c.takenLeft == c.heldLeft;
    EXPECT_EQ(held.dropTarget() == nullptr, pushedOut);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandChoiceTest,
    ::testing::Values(ChoiceCase{"ASecondOfTheSameNameGoesLeftOfTheRightHand", "Rattle", false, "Rattle", false, true},
                      ChoiceCase{"ASecondOfTheSameNameGoesRightOfTheLeftHand", "Rattle", true, "Rattle", true, false},
                      ChoiceCase{"AnotherNameGoesToTheNearerHand", "Teddy", false, "Rattle", false, false},
                      ChoiceCase{"AnotherNameNearTheOtherHandGoesThere", "Teddy", false, "Rattle", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Equally near both hands (the item exactly between them), the right hand takes it.
TEST_F(HoldEdgeTest, AnItemEquallyNearBothHandsGoesRight) {
    Character* cat = Figure();
    ItemHoldable& item = Item("Rattle", {-4, 0});
    const Vec2 l = Hand(*cat, true), r = Hand(*cat, false);
    item.GetTransform().SetPosition({(l.x + r.x) / 2, l.y, 0});
    ASSERT_TRUE(Hands(*cat).HandleDrop(item.GetObject(), item));
    EXPECT_EQ(Hands(*cat).GetHandInfo(false).item, &item);
}

TEST_F(HoldEdgeTest, ATwoHandedItemEmptiesBothHandsAndAOneHandedOneTakesItsPlace) {
    Character* cat = Figure();
    ItemHoldable& rattle = Item("Rattle", {-4, 0}, {.targets = EHand::Left});
    ItemHoldable& teddy = Item("Teddy", {4, 0}, {.targets = EHand::Right});
    ItemHoldable& flag = Item("Flag", {-5, 0}, {.targets = EHand::Both});
    NearHand(rattle, *cat, true);
    NearHand(teddy, *cat, false);
    handJournal.clear();

    NearHand(flag, *cat, true);
    auto& hands = Hands(*cat);
    EXPECT_EQ(hands.GetHandInfo(true).item, &flag);
    EXPECT_EQ(hands.GetHandInfo(false).item, &flag);
    EXPECT_EQ(rattle.dropTarget(), nullptr);
    EXPECT_EQ(teddy.dropTarget(), nullptr);
    EXPECT_FLOAT_EQ(Blend(*cat), 0.5f);
    EXPECT_THAT(handJournal, ElementsAre(HandEvent{EHand::Left, false}, HandEvent{EHand::Right, false},
                                         HandEvent{EHand::Both, true}));

    // A one-handed item lets the two-handed one go from both hands.
    handJournal.clear();
    NearHand(rattle, *cat, false);
    EXPECT_EQ(flag.dropTarget(), nullptr);
    EXPECT_FALSE(hands.GetHandInfo(false).item == &flag);
    EXPECT_EQ(hands.GetHandInfo(true).item, &rattle) << "a Left item";
    EXPECT_FALSE(hands.GetHandInfo(false).hasItem());
    EXPECT_FLOAT_EQ(Blend(*cat), 0);
    EXPECT_EQ(Label(*cat, "HandRight"), "Cat_Hand_Open") << "the flag's hand drawing went with it";
    EXPECT_THAT(handJournal, ElementsAre(HandEvent{EHand::Left, false}, HandEvent{EHand::Right, false},
                                         HandEvent{EHand::Left, true}));
    world.StepSeconds(1);
    EXPECT_THAT(Complaints(), IsEmpty());
}

TEST_F(HoldEdgeTest, AnItemThatClearsBothHandsIsRecordedInBothAndHangsFromTheLeftByItsRightPoint) {
    Character* cat = Figure();
    ItemHoldable& item = Item("Banner", {-4, 0}, {.clearBothHands = true});
    NearHand(item, *cat, false);
    auto& hands = Hands(*cat);
    EXPECT_EQ(hands.GetHandInfo(true).item, &item);
    EXPECT_EQ(hands.GetHandInfo(false).item, &item);
    EXPECT_TRUE(IsIn(item, hands.GetHand(true)));
    EXPECT_THAT(handJournal, ElementsAre(HandEvent{EHand::Both, true}));
    const Vec3 point = HoldPointInHand(item, "HoldRight", *hands.GetHand(true));
    EXPECT_NEAR(point.x, 0, kNear);
    EXPECT_NEAR(point.y, 0, kNear);
}

// Each row: the figure, the item's hand and collider height; where its hold point ends up in the
// hand's frame (one-handed), or how far the item sits below the hands' midpoint (two-handed).
struct LineUpCase {
    const char* name;
    const char* figure;
    EHand targets;
    float height;
    float expectedY;
};

class LineUpTest : public HoldEdgeTest, public ::testing::WithParamInterface<LineUpCase> {};

TEST_P(LineUpTest, TheHoldPointMeetsTheHandAndBirdsHoldItemsLower) {
    const LineUpCase& c = GetParam();
    Character* figure = Figure(c.figure);
    ItemHoldable& item = Item("Toy", {-4, 0}, {.targets = c.targets, .size = {0.8f, c.height}});
    NearHand(item, *figure, true);
    auto& hands = Hands(*figure);
    ASSERT_EQ(item.dropTarget(), &hands);
    if (c.targets == EHand::Both) {
        // Between the hands, lowered by its left point's height above its pivot.
        const Vec3 l = hands.GetHand(true)->Position(), r = hands.GetHand(false)->Position();
        const Vec3 p = hands.GetHand(true)->InverseTransformPoint(item.GetTransform().Position());
        const Vec3 mid = hands.GetHand(true)->InverseTransformPoint((l + r) * 0.5f);
        EXPECT_NEAR(p.x, mid.x, kNear);
        EXPECT_NEAR(p.y - mid.y, c.expectedY, kNear);
    } else {
        const bool left = c.targets == EHand::Left;
        const Vec3 point = HoldPointInHand(item, left ? "HoldLeft" : "HoldRight", *hands.GetHand(left));
        EXPECT_NEAR(point.x, 0, kNear);
        EXPECT_NEAR(point.y, c.expectedY, kNear);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LineUpTest,
                         ::testing::Values(LineUpCase{"CatLeft", "Cat", EHand::Left, 0.8f, 0},
                                           LineUpCase{"CatRight", "Wolf", EHand::Right, 0.8f, 0},
                                           LineUpCase{"BirdTallItemAtMostATenthLower", "Bird1", EHand::Left, 0.8f, -0.1f},
                                           LineUpCase{"BirdShortItemLowerByItsHeight", "Bird2", EHand::Left, 0.4f, -0.06f},
                                           LineUpCase{"CatTwoHanded", "Cat", EHand::Both, 0.8f, -0.2f},
                                           LineUpCase{"BirdTwoHandedHigher", "Bird3", EHand::Both, 0.8f, -0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each row: the scale records of an item and the figure that takes it.
struct ScaleCase {
    const char* name;
    const char* figure;
    std::vector<CharacterHoldSettings::Settings> settings;
    float scale;
};

class HoldScaleTest : public HoldEdgeTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(HoldScaleTest, TheFirstRecordOfTheFiguresKindSetsTheScale) {
    const ScaleCase& c = GetParam();
    Character* figure = Figure(c.figure);
    ItemHoldable& item = Item("Toy", {-4, 0}, {.targets = EHand::Left, .renditions = false, .scales = c.settings});
    NearHand(item, *figure, true);
    ASSERT_EQ(item.dropTarget(), &Hands(*figure));
    EXPECT_FLOAT_EQ(item.GetTransform().LocalScale().x, c.scale);
}

using S = CharacterHoldSettings::Settings;
INSTANTIATE_TEST_SUITE_P(
    Cases, HoldScaleTest,
    ::testing::Values(ScaleCase{"OwnKind", "Cat", {S{ECharacter::Wolf, 2}, S{ECharacter::Cat, 1.5f}, S{ECharacter::Cat, 3}}, 1.5f},
                      ScaleCase{"AnyIsNoFigure", "Cat", {S{ECharacter::Any, 2}}, 1},
                      ScaleCase{"OtherKindsOnly", "Pig", {S{ECharacter::Cat, 2}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HoldEdgeTest, AnItemLeavingAHandGetsItsScaleBackAFrameLaterOrAtOnceWhenInactive) {
    Character* cat = Figure();
    ItemHoldable& active = Item("Rattle", {-4, 0}, {.targets = EHand::Left, .holdScale = {0.5f, 0.5f, 1}});
    ItemHoldable& inactive = Item("Teddy", {4, 0}, {.targets = EHand::Right, .holdScale = {0.5f, 0.5f, 1}});
    NearHand(active, *cat, true);
    NearHand(inactive, *cat, false);
    ASSERT_FLOAT_EQ(active.GetTransform().LocalScale().x, 0.5f);
    auto& hands = Hands(*cat);

    hands.DropItem(true);
    EXPECT_LT(active.GetTransform().LocalScale().x, 0.6f) << "it keeps its size in the world until the next frame";
    world.Step();
    EXPECT_FLOAT_EQ(active.GetTransform().LocalScale().x, 1);

    inactive.GetObject().SetActive(false);
    hands.DropItem(false);
    EXPECT_FLOAT_EQ(inactive.GetTransform().LocalScale().x, 1);
    EXPECT_EQ(inactive.dropTarget(), nullptr);
    EXPECT_EQ(ArmState(*cat), "HoldItem");
    world.Step();
    EXPECT_EQ(ArmState(*cat), "None") << "the frame after the last item left";
}

// A figure gathered into the train in a puff is switched off with the item in its hand; the item
// taken out of that hand then (back in the world, active) gets its size back at once, quietly.
TEST_F(HoldEdgeTest, AnItemTakenFromASwitchedOffFigureGetsItsScaleBackAtOnce) {
    Character* cat = Figure();
    ItemHoldable& item = Item("Rattle", {-4, 0}, {.targets = EHand::Left, .holdScale = {0.5f, 0.5f, 1}});
    NearHand(item, *cat, true);
    ASSERT_FLOAT_EQ(item.GetTransform().LocalScale().x, 0.5f);
    cat->GetObject().SetActive(false);
    Hands(*cat).DropItem(true);
    ASSERT_TRUE(item.GetObject().ActiveInHierarchy()) << "back in the world";
    EXPECT_FLOAT_EQ(item.GetTransform().LocalScale().x, 1);
    EXPECT_EQ(item.dropTarget(), nullptr);
    EXPECT_EQ(world.log.Count(LogLevel::Warning, "couldn't be started"), 0) << "no easing asked of the switched-off figure";
}

TEST_F(HoldEdgeTest, HeldItemsWinTheTouchAndGiveThePriorityBackWhenTheyLeave) {
    Character* cat = Figure();
    ItemHoldable& item = Item("Rattle", {-4, 0}, {.targets = EHand::Left});
    NearHand(item, *cat, true);
    EXPECT_TRUE(HasMarker<InputPriorityTarget>(item.GetObject()));
    Hands(*cat).DropAll();
    world.Step();
    EXPECT_FALSE(HasMarker<InputPriorityTarget>(item.GetObject()));

    // One that has priority already keeps it, and the hands say so.
    item.GetObject().AddComponent<InputPriorityTarget>();
    NearHand(item, *cat, true);
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "Target already has priority, name: Rattle"));
}

TEST_F(HoldEdgeTest, OnlyATwoHandedItemIsLetGoForADanceAndAReactivatedFigureHoldsAgain) {
    Character* cat = Figure();
    ItemHoldable& rattle = Item("Rattle", {-4, 0}, {.targets = EHand::Left});
    NearHand(rattle, *cat, true);
    auto& hands = Hands(*cat);
    hands.DropTwoHandItem();
    EXPECT_EQ(hands.GetHandInfo(true).item, &rattle);

    cat->GetObject().SetActive(false);
    world.Step();
    cat->GetObject().SetActive(true);
    world.Step(2);
    EXPECT_EQ(ArmState(*cat), "HoldItem");
    EXPECT_FLOAT_EQ(Blend(*cat), 0);

    ItemHoldable& flag = Item("Flag", {4, 0}, {.targets = EHand::Both});
    NearHand(flag, *cat, false);
    ASSERT_EQ(hands.GetHandInfo(false).item, &flag);
    hands.DropTwoHandItem();
    EXPECT_FALSE(hands.GetHandInfo(true).hasItem() || hands.GetHandInfo(false).hasItem());
    EXPECT_EQ(flag.dropTarget(), nullptr);
}

TEST_F(HoldEdgeTest, AHeldItemThatIsDestroyedLeavesItsHandEmpty) {
    Character* cat = Figure();
    ItemHoldable& item = Item("Balloon", {-4, 0}, {.targets = EHand::Right});
    NearHand(item, *cat, false);
    ASSERT_EQ(Hands(*cat).GetHandInfo(false).item, &item);
    handJournal.clear();
    world.Destroy(item.GetObject());
    world.Step(2);
    EXPECT_FALSE(Hands(*cat).GetHandInfo(false).hasItem());
    EXPECT_THAT(handJournal, ElementsAre(HandEvent{EHand::Right, false}));
    EXPECT_EQ(ArmState(*cat), "None");
    EXPECT_EQ(Label(*cat, "HandRight"), "Cat_Hand_Open");
    EXPECT_THAT(Complaints(), IsEmpty());
}

// A place that takes a holdable item hands back a hold side: None means no hand, so no hold
// point moves the item.
TEST(DropDataTest, APlacesSideReadsAsAHandByItsNumber) {
    EXPECT_EQ(DropData(EHoldSide::None).AsHand(), EHand::Any);
    EXPECT_EQ(DropData(EHoldSide::Right).AsHand(), EHand::Right);
    EXPECT_EQ(DropData(EHand::Both).AsHand(), EHand::Both);
    EXPECT_FALSE(DropData().AsHand().has_value());
    EXPECT_TRUE(DropData().IsNone());
}

}  // namespace
}  // namespace Orvel::Core::Testing
