/*
 * Checks which of several overlapping sprites ends up on top. Each test places sprites of
 * different colours over one another, draws a frame and reads the colour at a point they share, so
 * the colour tells which was drawn last. The keys compared are layer, then order, then depth, then
 * creation. A SortingGroup replaces its members' keys with its own towards the outside, while the
 * members still sort among themselves. Keys and groups are changed between frames to show that the
 * order is worked out anew.
 */
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "platform/render/SortingGroup.h"
#include "tests/platform/render/DrawingFixture.h"

namespace Orvel::Testing {
namespace {

class DrawOrder : public DrawingTest {
protected:
    // The list runs from back to front, so a sprite on "Front" covers one on "Default" whatever
    // their orders are.
    DrawOrder() { renderer.Layers().Set({"Back", "Default", "Front"}); }
};

struct OrderCase {
    const char* name;
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    bool aOnTop;
};

// A is made first, so with equal keys B (the later one) is drawn over it.
TEST_F(DrawOrder, KeysInTurnLayerOrderFartherZFirstThenCreation) {
    // Each key is tested alone, then against the next one pulling the other way: in "order before
    // z" A lies farther off (5 against -5) yet wins by order 1 against 0.
    const OrderCase cases[] = {
        {"equal keys: creation order", "Default", 0, 0, "Default", 0, 0, false},
        {"higher order on top", "Default", 1, 0, "Default", 0, 0, true},
        {"lower order below", "Default", -1, 0, "Default", 0, 0, false},
        {"later layer on top", "Front", 0, 0, "Default", 50, 0, true},
        {"earlier layer below", "Back", 99, 0, "Default", 0, 0, false},
        {"nearer (smaller z) on top", "Default", 0, -1, "Default", 0, 0, true},
        {"farther (greater z) below", "Default", 0, 2, "Default", 0, 0, false},
        {"order before z", "Default", 1, 5, "Default", 0, -5, true},
        {"layer before z", "Back", 0, -9, "Default", 0, 9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& a = AddSprite("a", SolidSprite(kRed), {0, 0, c.zA});
        a.sortingLayerName = c.layerA;
        a.sortingOrder = c.orderA;
        // Sprites are 0.2 units wide, so A spans -0.1 to 0.1 and B, shifted by 0.05, spans -0.05
        // to 0.15. The sample at 0.02 lies in both.
        auto& b = AddSprite("b", SolidSprite(kBlue), {0.05f, 0, c.zB});
        b.sortingLayerName = c.layerB;
        b.sortingOrder = c.orderB;
        Frame();
        EXPECT_TRUE(Near(At(0.02f, 0), c.aOnTop ? kRed : kBlue));
        // Both sprites must be gone before the next case, or they would take part in its order and
        // cover its sample point.
        world.Destroy(a.GetObject());
        world.Destroy(b.GetObject());
        world.Step();
    }
}

TEST_F(DrawOrder, ChangedKeysTakeEffectNextFrame) {
    auto& a = AddSprite("a", SolidSprite(kRed));
    auto& b = AddSprite("b", SolidSprite(kBlue));
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kBlue));
    a.GetTransform().SetPosition({0, 0, -0.5f});  // lifted towards the viewer
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kRed));
    b.sortingOrder = 1;
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kBlue));
}

TEST_F(DrawOrder, UnknownLayerDrawsOnDefaultAndIsReportedOnce) {
    auto& a = AddSprite("a", SolidSprite(kRed));
    a.sortingLayerName = "Nowhere";
    auto& b = AddSprite("b", SolidSprite(kBlue));
    // Were the unknown layer treated as "Back", the two would tie there and the later blue would
    // win. Red on top shows that 'a' went to Default.
    b.sortingLayerName = "Back";
    Frame();
    // The second frame meets the same unknown name again, yet the log must still hold a single
    // warning.
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kRed));
    EXPECT_EQ(world.log.Count(LogLevel::Warning, "Unknown sorting layer 'Nowhere' on SpriteRenderer of 'a'"), 1);

    a.sortingLayerName = "";  // empty means Default, quietly
    b.sortingLayerName = "Front";
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kBlue));
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
}

TEST_F(DrawOrder, LayerListChangesAreFollowed) {
    auto& a = AddSprite("a", SolidSprite(kRed));
    a.sortingLayerName = "Front";
    AddSprite("b", SolidSprite(kBlue));
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kRed));
    // The sprite keeps its layer name, but that name now stands first in the list and so at the
    // back.
    renderer.Layers().Set({"Front", "Default"});
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kBlue));
}

// The group's parent holds a red child at order 10; a blue sprite outside sits at order 5.
TEST_F(DrawOrder, SortingGroupSortsItsMembersAsOneUnit) {
    SceneObject& figure = world.CreateObject("figure");
    auto& body = AddSprite("body", SolidSprite(kRed), {}, &figure);
    body.sortingOrder = 10;
    auto& outside = AddSprite("outside", SolidSprite(kBlue, 20, 20), {0.05f, 0});
    outside.sortingOrder = 5;
    Frame();
    EXPECT_TRUE(Near(At(0.02f, 0), kRed)) << "without a group the member's own order counts";

    auto& group = figure.AddComponent<SortingGroup>();
    Frame();
    EXPECT_TRUE(Near(At(0.02f, 0), kBlue)) << "the group sorts at its own order 0";

    // The group's 6 now beats the outside sprite's 5; the member's own 10 still plays no part in
    // that comparison.
    group.sortingOrder = 6;
    Frame();
    EXPECT_TRUE(Near(At(0.02f, 0), kRed));

    group.SetEnabled(false);
    outside.sortingOrder = 11;
    Frame();
    EXPECT_TRUE(Near(At(0.02f, 0), kBlue));
}

// The frame asks only the groups it knows of: a group counts from the frame after it is
// switched on or its object comes in, and stops counting once switched off, taken out of play or
// destroyed. Blue (order 5) is under the member (order 10) unless the group (order 0) decides.
TEST_F(DrawOrder, SortingGroupCountsExactlyWhileItIsInPlay) {
    SceneObject& holder = world.CreateObject("holder");
    SceneObject& figure = holder.CreateChild("figure");
    AddSprite("body", SolidSprite(kRed), {}, &figure).sortingOrder = 10;
    AddSprite("outside", SolidSprite(kBlue, 20, 20), {0.05f, 0}).sortingOrder = 5;
    auto& group = figure.AddComponent<SortingGroup>();
    using Shade = std::decay_t<decltype(kBlue)>;
    const Shade grouped = kBlue, ungrouped = kRed;
    // A change to the shared scene and the colour expected on top in the next frame.
    struct Step {
        const char* name;
        std::function<void()> change;
        Shade onTop;
    };
    // The steps build on one another, each starting from the state the last one left. Destroying
    // the group must stay last, because the other lambdas hold a reference to it. The parent goes
    // out and back within a single step, with no frame drawn in between.
    const Step steps[] = {
        {"added", [] {}, grouped},
        {"switched off", [&] { group.SetEnabled(false); }, ungrouped},
        {"switched on again", [&] { group.SetEnabled(true); }, grouped},
        {"its object taken out of play", [&] { figure.SetActive(false); }, kBlue},  // the member is gone too
        {"its object back", [&] { figure.SetActive(true); }, grouped},
        {"a parent taken out and back", [&] { holder.SetActive(false); holder.SetActive(true); }, grouped},
        {"destroyed", [&] { world.Destroy(group); world.Step(); }, ungrouped},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        Frame();
        EXPECT_TRUE(Near(At(0.02f, 0), step.onTop));
    }
}

TEST_F(DrawOrder, MembersSortInsideTheirGroupAndGroupsNest) {
    SceneObject& outer = world.CreateObject("outer");
    // From back to front the scene is stranger (0), then the outer group (1), and within it back
    // (-3), inner group (2) and front (3). The inner sprite's 100 is not compared with front's 3;
    // the inner group's 2 is.
    outer.AddComponent<SortingGroup>().sortingOrder = 1;
    auto& front = AddSprite("front", SolidSprite(kRed), {}, &outer);
    front.sortingOrder = 3;
    auto& back = AddSprite("back", SolidSprite(kBlue), {}, &outer);
    back.sortingOrder = -3;  // created later but lower in the group
    SceneObject& inner = outer.CreateChild("inner");
    inner.AddComponent<SortingGroup>().sortingOrder = 2;  // between back and front
    auto& innerSprite = AddSprite("innerSprite", SolidSprite(kGreen, 40, 40), {}, &inner);
    innerSprite.sortingOrder = 100;  // high, but only inside the inner group
    auto& stranger = AddSprite("stranger", SolidSprite(kWhite, 60, 60));
    stranger.sortingOrder = 0;  // below the outer group
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kRed));
    // The widths grow from front (reaching x = 0.1) through innerSprite (0.2) to stranger (0.3),
    // so 0.15 is past the front sprite and 0.25 is past both members.
    EXPECT_TRUE(Near(At(0.15f, 0), kGreen));
    EXPECT_TRUE(Near(At(0.25f, 0), kWhite));
}

TEST_F(DrawOrder, GroupZSortsTheGroupAmongItsEquals) {
    SceneObject& left = world.CreateObject("left");
    left.AddComponent<SortingGroup>();
    // The 50 counts inside the left group alone. The two groups tie at order 0 and equal depth, so
    // the right one, made later, is drawn over it.
    AddSprite("l", SolidSprite(kRed), {}, &left).sortingOrder = 50;
    SceneObject& right = world.CreateObject("right");
    right.AddComponent<SortingGroup>();
    AddSprite("r", SolidSprite(kBlue), {0.05f, 0}, &right);
    Frame();
    EXPECT_TRUE(Near(At(0.02f, 0), kBlue));
    left.GetTransform().SetPosition({0, 0, -1});  // the whole group comes nearer
    Frame();
    EXPECT_TRUE(Near(At(0.02f, 0), kRed));
}

}  // namespace
}  // namespace Orvel::Testing
