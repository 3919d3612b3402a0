/*
 * Checks how objects and UI panels are fitted to the shape of the screen and to its safe area. The
 * screen size and safe area are set first; then an object is built inactive, given its component
 * and fields, and activated. Activation does the adapting, so many results are read without
 * stepping a frame. The aspect cases share one table of sizes, while the safe area panels are also
 * checked after later changes, which take a world step to arrive.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/camera/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "shell/adapt/PositionAdapt.h"
#include "shell/adapt/SafeAreaUITransform.h"
#include "shell/adapt/ScaleAdapt.h"

namespace {

using namespace Orvel;

// An object made inactive so the adaption's fields are set before its creation runs, as loading does.
template <class T, class Setup>
T& AdaptedObject(TestWorld& world, const std::string& name, Setup setup, bool ui = false, Vec3 at = {2, 1, 0}) {
    SceneObject& o = world.CreateObject(name);
    o.SetActive(false);
    o.GetTransform().SetLocalPosition(at);
    // The rectangle is added before the adaption, so it is already there when activation runs the
    // adaption. It starts at the same x and y as the transform, which lets a test tell which of
    // the two was moved.
    if (ui) o.AddComponent<RectTransform>().anchoredPosition = {at.x, at.y};
    T& adapt = o.AddComponent<T>();
    setup(adapt);
    // Activation applies the adaption at once, so the caller can read the moved or scaled values
    // straight from the returned component.
    o.SetActive(true);
    return adapt;
}

struct ScreenCase {
    int width, height;
    // The width gained over 4:3 at a fixed height. The listed values fit a height of 15.36 units:
    // 1920x1080 gives 15.36 * (16/9 - 4/3) = 6.8267.
    float horizontalDiff;  // world units
};

class AdaptOnScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(AdaptOnScreens, EdgeObjectsMoveOutwardsByHalfTheExtraWidth) {
    const ScreenCase c = GetParam();
    TestWorld world;
    // The size has to be in place before the objects are built, because they adapt during their
    // activation.
    Screen::SetSize(c.width, c.height);
    const float half = c.horizontalDiff * 0.5f;

    auto& right = AdaptedObject<PositionAdapt>(world, "Right", [](PositionAdapt& a) {
        a.direction = PositionAdapt::EDirection::Right;
    });
    // The direction is left at its default, which moves the object left. With percentage 0.5 it
    // takes half of the push: at 16:9 that is 3.4133 * 0.5 = 1.7067, so x goes from 2 to 0.2933.
    auto& left = AdaptedObject<PositionAdapt>(world, "Left", [](PositionAdapt& a) { a.percentage = 0.5f; });
    auto& uiRight = AdaptedObject<PositionAdapt>(
        world, "UiRight", [](PositionAdapt& a) { a.direction = PositionAdapt::EDirection::Right; }, true);
    auto& down = AdaptedObject<Core::PositionVerticalAdapt>(world, "Down", [](Core::PositionVerticalAdapt& a) {
        a.direction = Core::PositionVerticalAdapt::EDirection::Down;
    });

    EXPECT_NEAR(right.GetHorizontalDiff(), c.horizontalDiff, 0.01f);
    EXPECT_NEAR(right.GetTransform().LocalPosition().x, 2 + half, 0.01f);
    EXPECT_NEAR(left.GetTransform().LocalPosition().x, 2 - half * 0.5f, 0.01f);
    // One world unit counts as 100 UI units, so at 16:9 the x becomes 2 + 341.3 = 343.3. Rounding
    // in the table grows by the same factor, hence the wide tolerance.
    EXPECT_NEAR(uiRight.GetObject().GetComponent<RectTransform>()->anchoredPosition.x, 2 + half * 100, 1.0f)
        << "a UI rectangle moves in UI units";
    EXPECT_EQ(uiRight.GetTransform().LocalPosition().x, 2) << "and only its anchored position";
    // The vertical push is also taken from the extra width, not from a height: at 16:9 y goes from
    // 1 to 1 - 3.4133 = -2.4133.
    EXPECT_NEAR(down.GetTransform().LocalPosition().y, 1 - half, 0.01f);
    EXPECT_EQ(down.GetTransform().LocalPosition().x, 2);
}

TEST_P(AdaptOnScreens, ScaleFollowsTheAspect) {
    const ScreenCase c = GetParam();
    TestWorld world;
    Screen::SetSize(c.width, c.height);
    // The longer side is divided by the shorter, so a portrait screen expects the same scale as
    // its landscape twin. No tolerance band applies here: 2010x1500 expects 1.34 / 1.3333 = 1.005,
    // although its horizontal difference counts as 0.
    const float aspect = float(std::max(c.width, c.height)) / float(std::min(c.width, c.height));
    const float s = aspect / AdaptBase::nativeAspect;

    auto& grow = AdaptedObject<ScaleAdapt>(world, "Grow", [](ScaleAdapt&) {});
    auto& shrink = AdaptedObject<ScaleAdapt>(world, "Shrink", [](ScaleAdapt& a) { a.scaleUp = false; });
    auto& wide = AdaptedObject<ScaleAdapt>(world, "Wide", [](ScaleAdapt& a) {
        a.onlyWidth = true;
        a.scaleFactor = 0.5f;
    });
    EXPECT_NEAR(grow.GetTransform().LocalScale().x, s, 1e-4f);
    EXPECT_NEAR(grow.GetTransform().LocalScale().y, s, 1e-4f);
    // Shrinking mirrors the scale around 1 and does not take the reciprocal: at 16:9 s is 1.3333
    // and the result 0.6667, not 0.75.
    EXPECT_NEAR(shrink.GetTransform().LocalScale().x, 2 - s, 1e-4f);
    // The factor weighs only the part beyond 1: at 16:9 this is 0.3333 * 0.5 + 1 = 1.1667, and y
    // keeps its 1.
    EXPECT_NEAR(wide.GetTransform().LocalScale().x, (s - 1) * 0.5f + 1, 1e-4f);
    EXPECT_EQ(wide.GetTransform().LocalScale().y, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, AdaptOnScreens,
                         ::testing::Values(ScreenCase{2048, 1536, 0},        // native 4:3
                                           ScreenCase{1536, 2048, 0},        // portrait counts as landscape
                                           ScreenCase{2010, 1500, 0},        // 1.34: within the tolerance
                                           ScreenCase{1920, 1080, 6.8267f},  // 16:9
                                           ScreenCase{1080, 1920, 6.8267f},
                                           ScreenCase{1920, 1200, 4.0960f},  // 16:10
                                           ScreenCase{2560, 1080, 15.9289f}  // 21:9
                                           ),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite, so two rows with the same size would
                             // clash.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(ScaleAdapt, MovesUpByItsShareOfTheHeightChangeAndKeepsTheChildrensSize) {
    TestWorld world;
    Screen::SetSize(1920, 1080);
    SceneObject& o = world.CreateObject("Board");
    o.SetActive(false);
    o.GetTransform().SetLocalScale({2, 2, 1});
    // The child and its scale must exist before the parent is activated, since that is when the
    // children's sizes are kept.
    SceneObject& child = o.CreateChild("Sticker");
    child.GetTransform().SetLocalScale({1, 0.5f, 1});
    auto& adapt = o.AddComponent<ScaleAdapt>();
    adapt.positionOffsetPercentage = 0.25f;
    adapt.childrenKeepScale = true;
    o.SetActive(true);

    const float s = AdaptBase::GetScale();
    // At 16:9 s is 4/3, so the rise from y = 0 is 2 * 0.25 * 0.3333 * 10.8 = 1.8.
    EXPECT_NEAR(o.GetTransform().LocalPosition().y, 2 * 0.25f * (s - 1) * 10.8f, 1e-3f);
    // The child's own scale becomes its size on screen, whatever its parent's scale is.
    EXPECT_NEAR(child.GetTransform().LossyScale().x, 1, 1e-4f);
    EXPECT_NEAR(child.GetTransform().LossyScale().y, 0.5f, 1e-4f);
}

TEST(AdaptBase, RemovesItselfAtTheFirstFrameUnlessToldToStay) {
    TestWorld world;
    Screen::SetSize(1920, 1080);
    auto& gone = AdaptedObject<PositionAdapt>(world, "Gone", [](PositionAdapt&) {});
    auto& kept = AdaptedObject<PositionAdapt>(world, "Kept", [](PositionAdapt& a) { a.autoDestroy = false; });
    // The objects are fetched before the step, because the reference to the removed component must
    // not be used after it.
    SceneObject& goneObject = gone.GetObject();
    SceneObject& keptObject = kept.GetObject();
    // This x already includes the push made at activation, so the later checks would notice a
    // second one.
    const float x = goneObject.GetTransform().LocalPosition().x;
    world.Step(2);
    EXPECT_EQ(goneObject.GetComponent<PositionAdapt>(), nullptr) << "the component goes, not its object";
    EXPECT_NE(keptObject.GetComponent<PositionAdapt>(), nullptr);
    EXPECT_EQ(goneObject.GetTransform().LocalPosition().x, x) << "the push happened once";
    // Switching the object off and on would push it again if the adaption were still attached.
    goneObject.SetActive(false);
    goneObject.SetActive(true);
    EXPECT_EQ(goneObject.GetTransform().LocalPosition().x, x);
}

// A full-screen canvas with a panel kept in the safe area.
struct SafePanel {
    // The canvas and ignoreY must be set while the panel is inactive, because activation already
    // writes the anchors. The world owns the objects; the struct only points at them and must not
    // be used after the world is gone.
    explicit SafePanel(TestWorld& world, bool ignoreY) {
        SceneObject& c = world.CreateObject("Canvas");
        canvas = &c.AddComponent<Canvas>();
        SceneObject& p = world.CreateObject("Panel", &c);
        p.SetActive(false);
        rect = &p.AddComponent<RectTransform>();
        auto& safe = p.AddComponent<SafeAreaUITransform>();
        safe.canvas = canvas;
        safe.ignoreY = ignoreY;
        p.SetActive(true);
    }
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
};

// Anchors are fractions of the screen, from 0 to 1, so the expected values are safe area pixels
// divided by the screen size.
void ExpectAnchors(const RectTransform& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.anchorMin.x, min.x, 1e-5f);
    EXPECT_NEAR(r.anchorMin.y, min.y, 1e-5f);
    EXPECT_NEAR(r.anchorMax.x, max.x, 1e-5f);
    EXPECT_NEAR(r.anchorMax.y, max.y, 1e-5f);
}

TEST(SafeArea, AnchorsFollowTheSafeAreaWhenItChanges) {
    TestWorld world;
    Screen::SetSize(2000, 1000);
    UiSystem::Of(world).SetSafeArea({100, 50, 1800, 900});
    SafePanel panel(world, false);
    // The area is given as x, y, width, height: the minimum is 100 / 2000 and 50 / 1000, the
    // maximum (100 + 1800) / 2000 and (50 + 900) / 1000.
    ExpectAnchors(*panel.rect, {0.05f, 0.05f}, {0.95f, 0.95f});

    world.Step(1);
    UiSystem::Of(world).SetSafeArea({200, 0, 1700, 1000});  // the notch moves to the other side's width
    world.Step(1);
    ExpectAnchors(*panel.rect, {0.1f, 0}, {0.95f, 1});

    // With no safe area set, the whole screen counts as safe and the panel fills it.
    UiSystem::Of(world).ClearSafeArea();
    world.Step(1);
    ExpectAnchors(*panel.rect, {0, 0}, {1, 1});
}

TEST(SafeArea, IgnoringYKeepsTheBottomAnchorAtZero) {
    TestWorld world;
    Screen::SetSize(2000, 1000);
    UiSystem::Of(world).SetSafeArea({100, 50, 1800, 900});
    SafePanel panel(world, true);
    // Only the lower edge is released. The top still follows the area at (50 + 900) / 1000 = 0.95.
    ExpectAnchors(*panel.rect, {0.05f, 0}, {0.95f, 0.95f});
}

TEST(SafeArea, AnOwnChangeOfTheAnchorsStaysWhileTheAreaStaysTheSame) {
    TestWorld world;
    Screen::SetSize(2000, 1000);
    UiSystem::Of(world).SetSafeArea({100, 50, 1800, 900});
    SafePanel panel(world, false);
    panel.rect->anchorMin = {0.3f, 0.3f};
    // Applying the same area to the new size would give 100 / 1000 = 0.1, so a repeat would show
    // against the 0.3 set by hand.
    Screen::SetSize(1000, 2000);  // a rotation that keeps the safe area does not re-apply
    world.Step(2);
    EXPECT_EQ(panel.rect->anchorMin.x, 0.3f);
}

TEST(SafeAreaHandler, InsetsBothSidesByTheLeftInsetNotedAtFirstUse) {
    TestWorld world;
    Screen::SetSize(2000, 1000);
    UiSystem::Of(world).SetSafeArea({100, 0, 1850, 1000});
    SceneObject& a = world.CreateObject("A");
    auto& ra = a.AddComponent<RectTransform>();
    SafeAreaHandler::Apply(ra);
    // The right edge mirrors the left inset, 1 - 0.05 = 0.95; the area's own right edge would give
    // (100 + 1850) / 2000 = 0.975.
    ExpectAnchors(ra, {0.05f, 0}, {0.95f, 1});
    UiSystem::Of(world).SetSafeArea({0, 0, 2000, 1000});
    auto& rb = world.CreateObject("B").AddComponent<RectTransform>();
    SafeAreaHandler::Apply(rb);
    // The area is now the full screen, yet the inset noted for the first rectangle still applies
    // in this world.
    ExpectAnchors(rb, {0.05f, 0}, {0.95f, 1});

    TestWorld other;  // another world notes its own
    Screen::SetSize(2000, 1000);
    auto& rc = other.CreateObject("C").AddComponent<RectTransform>();
    SafeAreaHandler::Apply(rc);
    ExpectAnchors(rc, {0, 0}, {1, 1});
}

}  // namespace
