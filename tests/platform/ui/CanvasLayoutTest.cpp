/*
 * Checks where UI rectangles end up, from the canvas scale down to single elements. A
 * parameterised test runs the same corner, stretch and centre layouts over several screen shapes,
 * building its own world and canvas for each. The fixture-based tests then cover scaling about a
 * pivot, local positions and fitting a label's height. The last part slides an element with a
 * tween, joining the layout fields to the tween manager.
 */
#include <cmath>
#include <ostream>

#include "platform/ui/ContentSizeFitter.h"
#include "tests/platform/ui/UiFixture.h"

namespace Orvel::testing {
namespace {

struct ScreenCase {
    const char* name;
    int width, height;
    // 1 uses the height ratio, 0 the width ratio, and 0.5 their geometric mean: at 1920x1080 that
    // is sqrt(0.9375 * 0.703125), about 0.812.
    float match;
    float scale;        // screen pixels per canvas unit
    // Zero leaves the canvas size unchecked for that case.
    float canvasWidth;  // canvas units
    float canvasHeight;
};

// The canvas keeps the reference height (the scenes show more at the sides on wider screens);
// matching the width instead keeps 2048 units across.
const ScreenCase kScreens[] = {
    {"Reference4by3", 2048, 1536, 1, 1.0f, 2048, 1536},
    {"Wide16by9", 1920, 1080, 1, 1080.0f / 1536, 1920 / (1080.0f / 1536), 1536},
    {"TallPortrait9by19_5", 1080, 2340, 1, 2340.0f / 1536, 1080 / (2340.0f / 1536), 1536},
    {"Wide16by9MatchingWidth", 1920, 1080, 0, 1920.0f / 2048, 2048, 1080 / (1920.0f / 2048)},
    {"HalfWayBetween", 1920, 1080, 0.5f, std::sqrt(1920.0f / 2048 * 1080.0f / 1536), 0, 0},
};

// The test framework finds this by argument-dependent lookup, so it must stay in the namespace of
// ScreenCase. Without it, failures would print the struct as raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class CanvasLayout : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasLayout, CornersStretchAndCentresFollowTheScreen) {
    const ScreenCase& c = GetParam();
    TestWorld world;
    Screen::SetSize(c.width, c.height);
    SceneObject& root = world.CreateObject("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
    const UiRect area = canvas.Rect();
    if (c.canvasWidth > 0) {
        EXPECT_NEAR(area.width, c.canvasWidth, 0.01f);
        EXPECT_NEAR(area.height, c.canvasHeight, 0.01f);
    }
    // Holds for every case, including the one without an expected size: canvas units times scale
    // must give back the screen's pixels.
    EXPECT_NEAR(area.width * canvas.ScaleFactor(), float(c.width), 0.01f);

    // Anchors are fractions of the parent, and size is added to the span between them. Equal
    // anchors thus make size the element's own size, while stretched ones make it a margin.
    auto add = [&](const char* name, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) -> RectTransform& {
        auto& r = world.CreateObject(name, &root).AddComponent<RectTransform>();
        r.anchorMin = aMin;
        r.anchorMax = aMax;
        r.pivot = pivot;
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        return r;
    };
    // A button in the top-right corner, 20 units in from both edges.
    UiRect corner = add("Corner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100}).CanvasRect();
    // The pivot is the element's top-right corner, held 20 units in, so the left edge lies 20 +
    // 200 units from the canvas's right and the bottom edge 20 + 100 from its top.
    EXPECT_NEAR(corner.x, area.width - 220, 0.01f);
    EXPECT_NEAR(corner.y, area.height - 120, 0.01f);
    EXPECT_NEAR(corner.width, 200, 1e-3f);
    // A panel stretched over the whole canvas less 50 units on each side.
    UiRect panel = add("Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-100, -100}).CanvasRect();
    // The -100 is shared evenly between the two sides because the pivot is central.
    EXPECT_NEAR(panel.x, 50, 1e-3f);
    EXPECT_NEAR(panel.y, 50, 1e-3f);
    EXPECT_NEAR(panel.width, area.width - 100, 0.01f);
    EXPECT_NEAR(panel.height, area.height - 100, 0.01f);
    // A title centred 300 units above the middle.
    UiRect title = add("Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {800, 160}).CanvasRect();
    // Adding half of the 800 by 160 size turns the rectangle's lower-left corner into its centre.
    EXPECT_NEAR(title.x + 400, area.width / 2, 0.01f);
    EXPECT_NEAR(title.y + 80, area.height / 2 + 300, 0.01f);
}

// The framework accepts only letters, digits and underscores in these names, so each screen's name
// has to be unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasLayout, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, ScaleGrowsAnElementAndItsChildrenAboutThePivot) {
    RectTransform& panel = Element("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform& child = Element("Child", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}, &panel.GetObject());
    panel.GetObject().GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    UiRect p = panel.CanvasRect();
    EXPECT_NEAR(p.width, 600, 1e-3f);
    // 1024 is half of the 2048 units across the canvas.
    EXPECT_NEAR(p.x + p.width / 2, 1024, 1e-3f);  // still centred
    UiRect c = child.CanvasRect();
    EXPECT_NEAR(c.Max().x, p.Max().x, 1e-3f);  // the child keeps to the grown corner
    EXPECT_NEAR(c.Max().y, p.Max().y, 1e-3f);
    // The child has no scale of its own; the panel's 1.5 takes its 100 units to 150.
    EXPECT_NEAR(c.width, 150, 1e-3f);
    // Layout space ignores the scale.
    EXPECT_NEAR(panel.Rect().width, 400, 1e-3f);
}

TEST_F(RectTransformTest, LocalPositionIsTheOffsetFromTheParentsPivot) {
    RectTransform& page = Element("Page", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {1000, 2000});
    RectTransform& text = Element("Text", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {900, 80}, &page.GetObject());
    // The page's pivot is its top centre: a text at local (0, -300) hangs 300 below the top.
    text.SetLocalPosition({0, -300});
    EXPECT_NEAR(text.LocalPosition().y, -300, 1e-3f);
    EXPECT_NEAR(text.Rect().Max().y, page.Rect().Max().y - 300, 1e-3f);
    // The two positions agree only because the text's anchor sits on the page's pivot, both at the
    // top centre.
    EXPECT_NEAR(text.anchoredPosition.y, -300, 1e-3f);
}

TEST_F(RectTransformTest, SizeFitterGivesATextItsPreferredHeightAtOnce) {
    RectTransform& r = Element("Body", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 10});
    auto& label = r.GetObject().AddComponent<TextLabel>();
    label.fontSize = 40;
    label.text = "one";
    auto& fitter = r.GetObject().AddComponent<ContentSizeFitter>();
    fitter.verticalFit = FitMode::PreferredSize;
    // Sizes the element during the call, with no world step in between. It has to be called again
    // after the text changes below.
    fitter.Apply();
    float oneLine = r.Height();
    // Loose bounds around the font size of 40 leave room for the font's own line spacing.
    EXPECT_GT(oneLine, 30);
    EXPECT_LT(oneLine, 80);
    label.text = "a text long enough to need a few lines inside four hundred units";
    fitter.Apply();
    // The fixed width of 400 forces the long text to wrap, and the half unit absorbs rounding.
    EXPECT_GE(r.Height(), 3 * oneLine - 0.5f);
    EXPECT_NEAR(r.Height(), label.PreferredHeight(), 1e-3f);
    EXPECT_NEAR(r.Width(), 400, 1e-3f);  // the width is left alone
}

}  // namespace
}  // namespace Orvel::testing

#include "platform/ui/UiTweens.h"

namespace Orvel::testing {
namespace {

class UiTweenTest : public UiTest {};

TEST_F(UiTweenTest, AnAnchoredPositionSlidesInAfterItsDelayAndEndsWithItsElement) {
    RectTransform& button = Element("Button", {1, 0}, {1, 0}, {1, 0}, {300, 40}, {200, 100});
    TweenManager& tweens = world.GetModule<TweenManager>();
    bool done = false;
    TweenAnchoredPosition(tweens, button, {-40, 40}, 1.0f).Delay(0.5f).OnComplete([&] { done = true; });
    // The three waits reach 0.5 s, the end of the delay, then 1.0 s, in mid-slide, then 1.6 s,
    // just past the end at 1.5 s.
    world.StepSeconds(0.5f);
    EXPECT_NEAR(button.anchoredPosition.x, 300, 1e-3f);
    world.StepSeconds(0.5f);
    // Only brackets the value, so the check does not depend on which ease is in use.
    EXPECT_GT(button.anchoredPosition.x, -40);
    EXPECT_LT(button.anchoredPosition.x, 300);
    world.StepSeconds(0.6f);
    EXPECT_NEAR(button.anchoredPosition.x, -40, 1e-3f);
    EXPECT_TRUE(done);
    // A tween whose element goes ends quietly.
    RectTransform& other = Element("Other", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    TweenAnchoredPosition(tweens, other, {500, 0}, 1.0f);
    world.Step();
    world.Destroy(other.GetObject());
    // Runs beyond the tween's one-second length, so both its remaining updates and its end would
    // have fallen after the element was destroyed.
    world.StepSeconds(1.2f);
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace Orvel::testing
