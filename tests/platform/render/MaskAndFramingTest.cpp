/*
 * Checks sprite masks and the fitting of the world view into outputs of different shapes. The mask
 * tests lay wide sprites across a narrow mask and sample points inside and outside it, so each
 * interaction shows as sprite colour or background. The framing tests first check the arithmetic
 * of ViewFraming::Fit by itself, then draw a portrait frame to see the same bars in pixels. They
 * use a TestWorld without the fixture's SetView, so the renderer's own default view applies.
 */
#include <gtest/gtest.h>

#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteMask.h"
#include "tests/platform/render/DrawingFixture.h"

namespace Orvel::Testing {
namespace {

// A mask covering x in [-0.1, 0.1] over three wide sprites, one per interaction, in three rows.
class Masks : public DrawingTest {
protected:
    // The mask is 0.2 units wide and 1 unit high, centred on the position. Its picture is fully
    // opaque, so its whole area masks.
    SpriteMask& AddMask(Vec3 position, SceneObject* parent = nullptr) {
        SceneObject& o = world.CreateObject("mask", parent);
        o.GetTransform().SetPosition(position);
        auto& m = o.AddComponent<SpriteMask>();
        m.sprite = SolidSprite(kWhite, 20, 100);
        return m;
    }
    // A row is 1 unit wide and 0.1 high, so it sticks out 0.4 units on either side of a mask at
    // the centre.
    SpriteRenderer& Row(const char* name, Color32 c, float y, SpriteMaskInteraction interaction,
                        SceneObject* parent = nullptr) {
        auto& r = AddSprite(name, SolidSprite(c, 100, 10), {0, y}, parent);
        r.maskInteraction = interaction;
        return r;
    }
};

TEST_F(Masks, RenderersShowInsideOrOutsideOrIgnoreTheMask) {
    AddMask({0, 0});
    Row("inside", kRed, 0.2f, SpriteMaskInteraction::VisibleInsideMask);
    Row("outside", kBlue, 0.0f, SpriteMaskInteraction::VisibleOutsideMask);
    Row("plain", kGreen, -0.2f, SpriteMaskInteraction::None);
    Frame();
    EXPECT_TRUE(Near(At(0, 0.2f), kRed));
    EXPECT_TRUE(Near(At(0.3f, 0.2f), kBackground));
    EXPECT_TRUE(Near(At(0, 0), kBackground));
    EXPECT_TRUE(Near(At(-0.3f, 0), kBlue));
    EXPECT_TRUE(Near(At(0, -0.2f), kGreen));
    EXPECT_TRUE(Near(At(0.3f, -0.2f), kGreen));
    EXPECT_TRUE(Near(At(0, 0.4f), kBackground)) << "the mask itself is not drawn";
}

TEST_F(Masks, MaskedSpriteKeepsItsPlaceInTheDrawOrder) {
    AddMask({0, 0});
    auto& under = AddSprite("under", SolidSprite(kGreen, 100, 10), {0, 0.2f});
    under.sortingOrder = -1;
    auto& masked = Row("masked", {255, 0, 0, 128}, 0.2f, SpriteMaskInteraction::VisibleInsideMask);
    masked.sortingOrder = 0;
    // It spans x from 0 to 0.1 and leaves the mask's left half free, where the blend at -0.05 can
    // be sampled.
    auto& over = AddSprite("over", SolidSprite(kBlue, 10, 10), {0.05f, 0.2f});
    over.sortingOrder = 1;
    Frame();
    // Alpha 128 of 255 is about one half: red 255 * 128 / 255 = 128, and the green below keeps
    // 127. The tolerance of 4 leaves room for rounding.
    EXPECT_TRUE(Near(At(-0.05f, 0.2f), {128, 127, 0, 255}, 4)) << "half red over green inside the mask";
    EXPECT_TRUE(Near(At(0.3f, 0.2f), kGreen)) << "outside the mask only the sprite below";
    EXPECT_TRUE(Near(At(0.05f, 0.2f), kBlue)) << "a later sprite is drawn over the masked one";
}

TEST_F(Masks, MovingTheMaskMovesTheWindow) {
    auto& mask = AddMask({0, 0});
    Row("inside", kRed, 0, SpriteMaskInteraction::VisibleInsideMask);
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kRed));
    // The window now spans 0.2 to 0.4, so x = 0 falls outside it and 0.3 in its middle.
    mask.GetTransform().SetPosition({0.3f, 0});
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kBackground));
    EXPECT_TRUE(Near(At(0.3f, 0), kRed));
    mask.SetEnabled(false);
    Frame();
    EXPECT_TRUE(Near(At(0.3f, 0), kBackground)) << "inside no mask nothing shows";
}

TEST_F(Masks, MaskUnderASortingGroupActsOnlyInThatGroup) {
    SceneObject& box = world.CreateObject("box");
    box.AddComponent<SortingGroup>();
    AddMask({0.3f, 0}, &box);
    Row("member", kRed, 0.1f, SpriteMaskInteraction::VisibleInsideMask, &box);
    // This row passes under the mask too, but it is outside the box's group. For it there is no
    // mask, so VisibleInsideMask hides it completely.
    Row("stranger", kBlue, -0.1f, SpriteMaskInteraction::VisibleInsideMask);
    Frame();
    EXPECT_TRUE(Near(At(0.3f, 0.1f), kRed));
    EXPECT_TRUE(Near(At(0, 0.1f), kBackground));
    EXPECT_TRUE(Near(At(0.3f, -0.1f), kBackground));
}

TEST_F(Masks, TexelsAtOrBelowTheCutoffDoNotMask) {
    // Left half faint (alpha 40), right half strong (alpha 200).
    auto& mask = AddMask({0, 0});
    // As fractions the alphas are 40 / 255 = 0.157 and 200 / 255 = 0.784. The default cutoff lies
    // between them, so the left half lets nothing through until the cutoff drops to 0.1 below.
    mask.sprite = MakeSprite(20, 100, [](int x, int) { return Color32{255, 255, 255, uint8_t(x < 10 ? 40 : 200)}; });
    Row("inside", kRed, 0, SpriteMaskInteraction::VisibleInsideMask);
    Frame();
    EXPECT_TRUE(Near(At(-0.05f, 0), kBackground));
    EXPECT_TRUE(Near(At(0.05f, 0), kRed)) << "fully shown, not blended by the mask's alpha";
    mask.alphaCutoff = 0.1f;
    Frame();
    EXPECT_TRUE(Near(At(-0.05f, 0), kRed));
}

TEST(Framing, WiderOutputsWidenAndNarrowerOnesLetterbox) {
    struct Case {
        int w, h;
        ScreenRect viewport;
        float halfWidth;
    };
    // The reference view is 20.48 x 15.36 units, which is 4:3. A wider output keeps the height and
    // shows more at the sides: 7.68 * 1920 / 1080 = 13.65. A narrower one keeps the width and gets
    // bars: 1000 x 1000 uses 750 rows and leaves (1000 - 750) / 2 = 125 above and below.
    const Case cases[] = {
        {2048, 1536, {0, 0, 2048, 1536}, 10.24f},
        {1024, 768, {0, 0, 1024, 768}, 10.24f},
        {1920, 1080, {0, 0, 1920, 1080}, 7.68f * 1920 / 1080},
        {1000, 1000, {0, 125, 1000, 750}, 10.24f},
        {1536, 2048, {0, 448, 1536, 1152}, 10.24f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        ViewFraming f = ViewFraming::Fit(c.w, c.h, {0, 0});
        EXPECT_EQ(f.viewport, c.viewport);
        Vec2 rightEdge = f.ScreenToWorld({float(c.viewport.x + c.viewport.w), c.viewport.y + c.viewport.h * 0.5f});
        EXPECT_NEAR(rightEdge.x, c.halfWidth, 1e-3f);
        EXPECT_NEAR(rightEdge.y, 0, 1e-3f);
        EXPECT_NEAR(f.pixelsPerUnit, c.viewport.h / 15.36f, 1e-3f);
        // Screen y runs downwards here, so the upper edge of the view, 7.68, falls on the
        // viewport's first row.
        Vec2 top = f.WorldToScreen({0, 7.68f});
        EXPECT_NEAR(top.y, c.viewport.y, 1e-3f);
        Vec2 back = f.ScreenToWorld(f.WorldToScreen({3.5f, -2}));
        EXPECT_NEAR(back.x, 3.5f, 1e-4f);
        EXPECT_NEAR(back.y, -2, 1e-4f);
    }
    // An output of no size must give an empty viewport.
    ViewFraming none = ViewFraming::Fit(0, 0, {});
    EXPECT_EQ(none.viewport.w, 0);
}

TEST(Framing, BarsStayBlackAndTheViewShowsTheWholeReferenceWidth) {
    TestWorld world;
    Renderer& renderer = world.GetModule<Renderer>();
    // The 4:3 picture in 64 columns is 48 rows high, so rows 24 to 71 show the world and 24 rows
    // on each side stay black, untouched by the green clear colour.
    renderer.SetBackend(std::make_unique<SoftwareRenderBackend>(64, 96));  // portrait: bars above and below
    renderer.SetClearColor({0, 1, 0, 1});
    // A sprite just inside the right edge of the 20.48-unit reference width.
    auto& edge = world.CreateObject("edge").AddComponent<SpriteRenderer>();
    // The sprite is 0.4 units wide and spans 9.84 to 10.24. At 64 / 20.48 = 3.125 pixels per unit
    // that is 1.25 pixels, enough to cover column 63. Its 15.36 units of height fill the view.
    edge.sprite = SolidSprite(kRed, 40, 1536);
    edge.GetTransform().SetPosition({10.04f, 0});
    world.Step();
    Image img;
    ASSERT_TRUE(renderer.CaptureFrame(img));
    EXPECT_TRUE(Near(img.Pixel(32, 2), kBlack));
    EXPECT_TRUE(Near(img.Pixel(32, 93), kBlack));
    EXPECT_TRUE(Near(img.Pixel(32, 48), kGreen));
    EXPECT_TRUE(Near(img.Pixel(63, 48), kRed));
}

}  // namespace
}  // namespace Orvel::Testing
