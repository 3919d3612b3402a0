// What an item asks of the hands beyond which hand: the arm drawings it leaves, skipping the drop,
// swapping its own sprite while held, soup instead of a drink.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/items/ItemHoldableVisuals.h"
#include "core/sprites/SpriteSwap.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/core/items/HoldFixture.h"

namespace Orvel::Core::Testing {
namespace {

using ::testing::ElementsAre;

class HoldDetailsTest : public HoldTest {
protected:
    // A fatal failure here keeps the test body from running, so tests can use cat without checking
    // it.
    void SetUp() override {
        cat = Place("Cat");
        ASSERT_NE(cat, nullptr);
        Settle();
    }
    // Lets the item go a little outside and above the left hand. The item must accept that hand;
    // tests pass targets Left. The assertion ends only this helper, not the calling test.
    void GiveLeft(ItemHoldable& item) {
        CarryItem(item, Hand(*cat, true) + Vec2{-0.1f, 0.3f});
        ASSERT_EQ(Hands(*cat).GetHandInfo(true).item, &item);
    }
    // Label() tells which drawing is chosen, not whether it is drawn, so the renderer itself is
    // needed for that. The path must match the figure's node tree.
    const SpriteRenderer& HandLeft() const {
        return *cat->GetObject().Find("Root/Body/Shoulders/ArmLeft/HandLeft")->GetComponent<SpriteRenderer>();
    }
    Character* cat = nullptr;
};

// Each row: how a left-hand item wants the arm drawn; the arm's and the hand's look, and whether
// the hand is drawn at all.
struct ArmCase {
    const char* name;
    EHand showHand;
    bool useTopHand;
    // Null means that no ItemHoldableVisuals is added and the item's own two settings decide.
    const char* ownPostfix;  // an ItemHoldableVisuals, when set
    const char* hand;
    bool handShown;
};

class ArmSpritesTest : public HoldDetailsTest, public ::testing::WithParamInterface<ArmCase> {};

// The settings are made before the item is handed over. The arm shows its hold drawing in each
// row; only the hand's drawing and visibility differ.
TEST_P(ArmSpritesTest, TheHoldingArmShowsTheGroupTheItemAsksFor) {
    const ArmCase& c = GetParam();
    ItemHoldable& item = Item("Toy", {-4, 0}, {.targets = EHand::Left, .showHand = c.showHand});
    item.useTopHand = c.useTopHand;
    if (c.ownPostfix) item.GetObject().AddComponent<ItemHoldableVisuals>().showGroupPostfix = c.ownPostfix;
    GiveLeft(item);
    EXPECT_EQ(Label(*cat, "ArmLeft"), "Cat_Arm_Hold");
    EXPECT_EQ(Label(*cat, "HandLeft"), c.hand);
    EXPECT_EQ(HandLeft().Enabled(), c.handShown);
    EXPECT_EQ(Label(*cat, "ArmRight"), "Cat_Arm_Side") << "the other arm is left alone";

    // Taken out again, the arm is drawn as before.
    Hands(*cat).DropAll();
    world.Step(2);
    EXPECT_EQ(Label(*cat, "ArmLeft"), "Cat_Arm_Side");
    EXPECT_EQ(Label(*cat, "HandLeft"), "Cat_Hand_Open");
    EXPECT_TRUE(HandLeft().Enabled());
}

// The item is in the left hand, so showHand Any or Left keeps that hand drawn and Right hides it.
// useTopHand picks the open hand instead of the holding one. The last row has the same settings as
// EveryHandShownOnTop, yet its hand is hidden: the item's own postfix wins over showHand.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArmSpritesTest,
    ::testing::Values(ArmCase{"EveryHandShown", EHand::Any, false, nullptr, "Cat_Hand_Hold", true},
                      ArmCase{"EveryHandShownOnTop", EHand::Any, true, nullptr, "Cat_Hand_Open", true},
                      ArmCase{"ThisHandShownOnTop", EHand::Left, true, nullptr, "Cat_Hand_Open", true},
                      ArmCase{"AnotherHandShown", EHand::Right, true, nullptr, "Cat_Hand_Open", false},
                      ArmCase{"TheItemsOwnPostfix", EHand::Any, true, "NoHand", "Cat_Hand_Open", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HoldDetailsTest, AnItemWhoseOverrideAnswersTrueIsHandedToNobody) {
    ItemHoldable& item = Item("Toy", {-4, 0});
    int asked = 0;
    // Counts the calls and always answers true, so one release must ask exactly once.
    item.onOverrideDrop = [&] { return ++asked > 0; };
    CarryItem(item, Chest(*cat));
    world.StepSeconds(1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(item.dropTarget(), nullptr);
    // Asleep means that its body has come to rest, as a toy does that nobody took.
    EXPECT_TRUE(item.physicsObject()->isSleeping()) << "it fell";
    // Without the override the same release hands it to the cat.
    item.onOverrideDrop = [] { return false; };
    // Back to its starting place, so that the second carry repeats the first and only the
    // override's answer differs.
    item.physicsObject()->MoveToPosition({-4, 0, 0});
    Settle();
    CarryItem(item, Chest(*cat));
    EXPECT_EQ(item.dropTarget(), &Hands(*cat));
}

TEST_F(HoldDetailsTest, AnItemShowsItsOtherSpriteWhileHeldAndItsOwnWhenItLeaves) {
    std::string error;
    auto& catalogue = world.GetModule<AssetCatalogue>();
    SpritePtr own = catalogue.Get<Orvel::Sprite>("rattle", &error).Shared();
    SpritePtr held = catalogue.Get<Orvel::Sprite>("teddy", &error).Shared();
    ASSERT_TRUE(own && held) << error;
    ItemHoldable& item = Item("Toy", {-4, 0}, {.targets = EHand::Left});
    // Switched off while the renderer, the swap and the link to it are put together, so they are
    // complete when the object becomes active.
    item.GetObject().SetActive(false);
    auto& renderer = item.GetObject().AddComponent<SpriteRenderer>();
    renderer.sprite = own;
    auto& swap = item.GetObject().AddComponent<SpriteSwap>();
    swap.sprite = held;
    item.spriteSwap = &swap;
    item.GetObject().SetActive(true);

    GiveLeft(item);
    world.Step(2);
    EXPECT_EQ(renderer.sprite, held);
    const Vec3 p = item.GetTransform().Position();
    // The item is gripped at its collider's middle height, since its pivot need not lie there, and
    // let go away from the cat.
    Carry({p.x, item.collider()->GetBounds().center.y}, {-3, 1});
    EXPECT_EQ(item.dropTarget(), nullptr);
    EXPECT_EQ(renderer.sprite, own);
}

TEST_F(HoldDetailsTest, ASoupBowlMakesTheFigureDrinkItsSoup) {
    std::vector<FoodSound> sounds;
    FoodSoundPlayer(sounds).seconds = 0.2f;
    // Equal ends make the delay a fixed 0.1 seconds; with sounds of 0.2 seconds the whole sequence
    // fits into the 1.5 seconds stepped below.
    cat->drinkSoupDelayRange = {0.1f, 0.1f};
    ItemHoldable& bowl = Item("Bowl", {-4, 0}, {.triggersDrink = true});
    bowl.drinkIsSoup = true;
    CarryItem(bowl, Chest(*cat));
    ASSERT_EQ(bowl.dropTarget(), &Hands(*cat));
    world.StepSeconds(1.5f);
    // Exactly two sounds: a drink sound first, then a food sound of type Soup. Fatal on failure,
    // because both entries are indexed next.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_TRUE(sounds[0].drink);
    EXPECT_FALSE(sounds[1].drink);
    EXPECT_EQ(sounds[1].type, static_cast<int>(EFoodType::Soup));
}

}  // namespace
}  // namespace Orvel::Core::Testing
