#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/characters/Character.h"
#include "core/items/ItemHoldable.h"
#include "core/items/ItemHoldableDropTarget.h"
#include "platform/animation/Animator.h"
#include "tests/app/SandboxFixture.h"

namespace Orvel::App {
namespace {

// The sandbox's holdable toys, as the program loads them, carried by a finger onto the room's
// figures: each goes into the hands it needs, the mug makes its figure drink.
class SandboxHoldablesTest : public Testing::SandboxTest {
protected:
    Core::Character& Figure(const std::string& name) {
        SceneObject* o = Find("Characters", name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<Core::Character>();
    }
    Core::ItemHoldable& Holdable(const std::string& name) {
        SceneObject* o = Find("Toys", name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<Core::ItemHoldable>();
    }
    static Core::ItemHoldableDropTarget& Hands(const Core::Character& c) {
        return *c.GetObject().GetComponent<Core::ItemHoldableDropTarget>();
    }
    // From the toy's middle onto the figure's chest; the hand takes it a frame after the release.
    void GiveTo(Core::ItemHoldable& item, const Core::Character& figure) {
        const Vec2 from = item.collider()->GetBounds().center.xy();
        const Vec3 chest = figure.GetCenter();
        const Vec2 to{chest.x, chest.y + 0.2f};
        touches.Down(0, ToScreen(from));
        world.Step();
        for (int i = 1; i <= 10; ++i) {
            touches.Move(0, ToScreen(from + (to - from) * (static_cast<float>(i) / 10)));
            world.Step();
        }
        touches.Up(0);
        world.Step(3);
    }
};

TEST_F(SandboxHoldablesTest, TheToysGoIntoTheFiguresHandsAndTheMugMakesTheCatDrink) {
    ASSERT_TRUE(loaded);
    ViewTheRightEnd();
    Core::Character& wolf = Figure("Wolf");
    Core::Character& bird = Figure("Bird2");
    Core::Character& cat = Figure("Cat");

    Core::ItemHoldable& flag = Holdable("BigFlag");
    GiveTo(flag, wolf);
    EXPECT_EQ(Hands(wolf).GetHandInfo(true).item, &flag);
    EXPECT_EQ(Hands(wolf).GetHandInfo(false).item, &flag);
    EXPECT_TRUE(flag.GetTransform().IsChildOf(wolf.GetTransform()));
    EXPECT_FLOAT_EQ(flag.GetTransform().LocalScale().x, 1.1f) << "the wolf's own size of the banner";

    Core::ItemHoldable& teddy = Holdable("Teddy");
    GiveTo(teddy, bird);
    EXPECT_EQ(teddy.dropTarget(), &Hands(bird));
    EXPECT_FALSE(teddy.ShowsLarge()) << "the small rendition for a small figure";

    Core::ItemHoldable& mug = Holdable("Mug");
    GiveTo(mug, cat);
    EXPECT_EQ(mug.dropTarget(), &Hands(cat));
    EXPECT_TRUE(cat.IsDrinking());
    EXPECT_EQ(cat.GetObject().GetComponent<Animator>()->CurrentStateName(1), "HoldItem");

    // The rattle let go on the floor away from everyone falls and lands there.
    Core::ItemHoldable& rattle = Holdable("Rattle");
    const Vec2 from = rattle.collider()->GetBounds().center.xy();
    Carry(from, from + Vec2{0, 2});
    EXPECT_EQ(rattle.dropTarget(), nullptr);
    EXPECT_TRUE(rattle.physicsObject()->isSleeping());
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0) << (world.log.Entries().empty() ? "" : world.log.Entries().back().text);
}

}  // namespace
}  // namespace Orvel::App
