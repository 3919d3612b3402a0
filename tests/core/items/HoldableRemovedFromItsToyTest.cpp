// A toy whose holdable part is taken off (the toy itself stays, still draggable): the finger's
// pick-up and release must not reach the removed part any more, and no figure takes the toy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/core/items/HoldFixture.h"

namespace Orvel::Core::Testing {
namespace {

using ::testing::IsEmpty;

class HoldableRemovedTest : public HoldTest {};

TEST_F(HoldableRemovedTest, AToyWithoutItsHoldablePartIsDraggedButNotTaken) {
    Character* cat = Place("Cat");
    ASSERT_NE(cat, nullptr);
    Settle();
    ItemHoldable& item = Item("Rattle", {-4, 0});
    SceneObject& toy = item.GetObject();
    const Ref<SceneObject> toyRef(&toy);
    const float gripY = item.collider()->GetBounds().center.y;
    world.Destroy(static_cast<Component&>(item));
    world.Step(1);
    ASSERT_TRUE(toyRef);
    ASSERT_EQ(toy.GetComponent<ItemHoldable>(), nullptr);

    // Twice: the first pick-up and release, then once more from where it fell.
    for (int round = 0; round < 2; ++round) {
        const Vec3 p = toy.GetTransform().Position();
        Carry({p.x, round == 0 ? gripY : p.y + 0.4f}, Chest(*cat));
        world.Step(5);
    }
    EXPECT_THAT(handJournal, IsEmpty());
    EXPECT_FALSE(Hands(*cat).GetHandInfo(true).hasItem());
    EXPECT_FALSE(Hands(*cat).GetHandInfo(false).hasItem());
    const Transform* parent = toy.GetTransform().Parent();
    EXPECT_NE(parent, Hands(*cat).GetHand(true));
    EXPECT_NE(parent, Hands(*cat).GetHand(false));
}

}  // namespace
}  // namespace Orvel::Core::Testing
