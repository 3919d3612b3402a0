/*
 * Draws sprites through a renderer and reads pixels back to check placement, flipping, tinting,
 * culling, tiling, bounds and screenshots. A typical test adds sprites with the fixture's
 * AddSprite, calls Frame, then compares At, which takes world coordinates, with an expected colour
 * through Near. LastStats tells how much was drawn or skipped. A change to a renderer is checked
 * after another Frame, so edits and checks alternate.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/SortingGroup.h"
#include "tests/platform/render/DrawingFixture.h"

namespace Orvel::Testing {
namespace {

using SpriteDrawing = DrawingTest;

// At 100 pixels per unit the centred sprite spans -0.1 to 0.1 on both axes, so 0.09 hits it and
// 0.12 misses. The corner sprite spans x 0.3 to 0.5 and y 0.2 to 0.3.
TEST_F(SpriteDrawing, SpriteCoversItsSizeAroundThePivot) {
    AddSprite("centred", SolidSprite(kRed, 20, 20));                                   // 0.2 x 0.2 units
    AddSprite("corner", SolidSprite(kBlue, 20, 10, {0, 0}), {0.3f, 0.2f});            // bottom-left at (0.3, 0.2)
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kRed));
    EXPECT_TRUE(Near(At(0.09f, 0.09f), kRed));
    EXPECT_TRUE(Near(At(0.12f, 0), kBackground));
    EXPECT_TRUE(Near(At(0.35f, 0.25f), kBlue));
    EXPECT_TRUE(Near(At(0.35f, 0.15f), kBackground));  // below its pivot
    EXPECT_TRUE(Near(At(0.25f, 0.25f), kBackground));  // left of its pivot
    EXPECT_EQ(renderer.LastStats().sprites, 2);
}

TEST_F(SpriteDrawing, TransformRotatesAndScales) {
    auto& r = AddSprite("split", SplitSprite(20, 20));
    r.GetTransform().SetLocalRotation(90);  // the red left half turns to the bottom
    r.GetTransform().SetLocalScale({2, 2, 1});
    Frame();
    // Doubled, the sprite reaches 0.2 from the origin instead of 0.1, so samples at 0.15 land on
    // it only if the scale was applied. Red below blue shows the counter-clockwise quarter turn.
    EXPECT_TRUE(Near(At(0, -0.15f), kRed));
    EXPECT_TRUE(Near(At(0, 0.15f), kBlue));
    EXPECT_TRUE(Near(At(0.15f, 0.05f), kBlue));
}

TEST_F(SpriteDrawing, FlipMirrorsAboutTheObjectOrigin) {
    struct Case {
        bool flipX, flipY;
        Color32 left, right, top, bottom;
    };
    // Left red, right blue; the top row band is green.
    auto sprite = MakeSprite(20, 20, [](int x, int y) { return y < 5 ? kGreen : (x < 10 ? kRed : kBlue); });
    for (const Case& c : {Case{false, false, kRed, kBlue, kGreen, kRed}, Case{true, false, kBlue, kRed, kGreen, kBlue},
                          Case{false, true, kRed, kBlue, kRed, kGreen}, Case{true, true, kBlue, kRed, kBlue, kGreen}}) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        // A fresh world per case keeps earlier sprites out of the picture; it lacks the fixture's
        // setup, so the backend and the view are set here.
        TestWorld w;
        Renderer& rd = w.GetModule<Renderer>();
        rd.SetBackend(std::make_unique<SoftwareRenderBackend>(kWidth, kHeight));
        rd.SetView({0, 0}, 0.6f);
        auto& r = w.CreateObject("s").AddComponent<SpriteRenderer>();
        r.sprite = sprite;
        r.flipX = c.flipX;
        r.flipY = c.flipY;
        w.Step();
        Image img;
        ASSERT_TRUE(rd.CaptureFrame(img));
        // With the origin on pixel (80, 60) and one screen pixel per sprite pixel, the sprite
        // fills columns 70 to 89 and rows 50 to 69. Column 73 is then sprite column 3, red, or
        // column 16, blue, when flipX mirrors it. Row 62 is sprite row 12, or 7 with flipY, and
        // misses the green band both ways.
        EXPECT_TRUE(Near(img.Pixel(73, 62), c.left));
        EXPECT_TRUE(Near(img.Pixel(86, 62), c.right));
        EXPECT_TRUE(Near(img.Pixel(73, 52), c.top));
        EXPECT_TRUE(Near(img.Pixel(73, 67), c.bottom));
    }
}

TEST_F(SpriteDrawing, FlipWithAnOffCentrePivotMovesTheDrawingAcross) {
    // Unflipped it would cover x 0 to 0.2; mirrored about the origin it covers -0.2 to 0. A flip
    // about the sprite's own centre would leave it on the right.
    auto& r = AddSprite("s", SolidSprite(kRed, 20, 20, {0, 0.5f}));  // extends right of the origin
    r.flipX = true;
    Frame();
    EXPECT_TRUE(Near(At(-0.1f, 0), kRed));
    EXPECT_TRUE(Near(At(0.1f, 0), kBackground));
}

TEST_F(SpriteDrawing, ColourTintsAndBlends) {
    auto& tinted = AddSprite("tinted", SolidSprite(kWhite), {-0.3f, 0});
    tinted.color = {1.0f, 0.5f, 0.0f, 1.0f};
    auto& half = AddSprite("half", SolidSprite(kWhite), {0.3f, 0});
    half.color = {1, 1, 1, 0.5f};
    // Zero alpha leaves nothing to see, and the count of 2 below shows that such a sprite is not
    // counted as drawn.
    auto& invisible = AddSprite("invisible", SolidSprite(kRed));
    invisible.color = {1, 1, 1, 0};
    Frame();
    EXPECT_TRUE(Near(At(-0.3f, 0), {255, 128, 0, 255}));
    EXPECT_TRUE(Near(At(0.3f, 0), {148, 148, 148, 255}, 4));  // halfway from 40 to 255
    EXPECT_TRUE(Near(At(0, 0), kBackground));
    EXPECT_EQ(renderer.LastStats().sprites, 2);
}

TEST_F(SpriteDrawing, OnlyEnabledRenderersOnActiveObjectsDraw) {
    auto& r = AddSprite("s", SolidSprite(kRed));
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kRed));

    r.SetEnabled(false);
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kBackground));

    r.SetEnabled(true);
    r.GetObject().SetActive(false);
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kBackground));

    r.GetObject().SetActive(true);
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kRed));

    world.Destroy(r.GetObject());
    // Destruction waits for the end of a frame, so this step carries it out before the next
    // drawing; r must not be used from here on.
    world.Step();
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kBackground));
    EXPECT_EQ(renderer.LastStats().sprites, 0);
}

TEST_F(SpriteDrawing, OffViewSpritesAreSkipped) {
    AddSprite("far", SolidSprite(kRed), {5, 0});
    AddSprite("near", SolidSprite(kBlue), {0, 0});
    Frame();
    EXPECT_EQ(renderer.LastStats().sprites, 1);
    EXPECT_EQ(renderer.LastStats().culled, 1);
}

TEST_F(SpriteDrawing, HugeSpriteCoveringTheViewStillDraws) {
    auto& r = AddSprite("sky", SolidSprite(kBlue, 4, 4));
    // Four pixels are 0.04 units, so this scale gives a width of 400,000 units. The corners lie
    // far off the screen while the middle still covers it, so culling must test for overlap and
    // not for corners in view.
    r.GetTransform().SetLocalScale({1e7f, 1e7f, 1});
    AddSprite("far", SolidSprite(kRed), {1e9f, 0});
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kBlue));
    EXPECT_TRUE(Near(At(-0.7f, 0.5f), kBlue));
    EXPECT_EQ(renderer.LastStats().culled, 1);

    r.GetTransform().SetLocalRotation(30);
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kBlue));

    for (float scale : {300.0f, 3000.0f, 30000.0f}) {  // corners a few to a few hundred thousand pixels out
        SCOPED_TRACE(scale);
        r.GetTransform().SetLocalScale({scale, scale, 1});
        Frame();
        EXPECT_TRUE(Near(At(0, 0), kBlue));
        EXPECT_TRUE(Near(At(0.7f, -0.5f), kBlue));
    }
}

TEST_F(SpriteDrawing, SpritesOfOneTextureShareADrawCall) {
    // One shared sprite gives the five copies one texture; the blue sprite brings a second, hence
    // two batches.
    auto sprite = SolidSprite(kRed, 10, 10);
    for (int i = 0; i < 5; ++i) AddSprite("s", sprite, {-0.5f + i * 0.2f, 0});
    AddSprite("other", SolidSprite(kBlue, 10, 10), {0, 0.3f});
    Frame();
    EXPECT_EQ(renderer.LastStats().sprites, 6);
    EXPECT_EQ(renderer.LastStats().batches, 2);
}

TEST_F(SpriteDrawing, TiledDrawingRepeatsAndCutsTheLastTiles) {
    auto& r = AddSprite("belt", SplitSprite(20, 20), {0, 0});
    r.sprite = Sprite::FromTexture(r.sprite->TexturePtr(), {0, 0});  // bottom-left pivot
    r.drawMode = SpriteDrawMode::Tiled;
    r.size = {0.5f, 0.3f};  // 2.5 tiles across, 1.5 up
    Frame();
    for (float y : {0.05f, 0.25f}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(Near(At(0.05f, y), kRed));
        EXPECT_TRUE(Near(At(0.15f, y), kBlue));
        EXPECT_TRUE(Near(At(0.25f, y), kRed));
        EXPECT_TRUE(Near(At(0.35f, y), kBlue));
        EXPECT_TRUE(Near(At(0.45f, y), kRed));  // the cut third tile shows its left part
    }
    EXPECT_TRUE(Near(At(0.55f, 0.05f), kBackground));
    EXPECT_TRUE(Near(At(0.05f, 0.35f), kBackground));
    // Tiles are 0.2 units: 0.5 / 0.2 = 2.5 needs three columns and 0.3 / 0.2 = 1.5 needs two rows.
    // A cut tile is still one quad, so 3 * 2 = 6.
    EXPECT_EQ(renderer.LastStats().quads, 6);
}

TEST_F(SpriteDrawing, CutTileShowsTheBottomOfTheSprite) {
    // Top half green, bottom half white; a tile cut to half its height shows only white.
    auto& r = AddSprite("strip", MakeSprite(20, 20, [](int, int y) { return y < 10 ? kGreen : kWhite; }, {0, 0}));
    r.drawMode = SpriteDrawMode::Tiled;
    // The tile is 0.2 units high and the area 0.1, so the lower ten rows fit. Squeezing the whole
    // sprite in would put green at y 0.08.
    r.size = {0.2f, 0.1f};
    Frame();
    EXPECT_TRUE(Near(At(0.1f, 0.03f), kWhite));
    EXPECT_TRUE(Near(At(0.1f, 0.08f), kWhite));
    EXPECT_TRUE(Near(At(0.1f, 0.13f), kBackground));
}

TEST_F(SpriteDrawing, ScreenshotIsWrittenAsPng) {
    AddSprite("s", SolidSprite(kRed));
    std::string path = ::testing::TempDir() + "orvel-shot/frame.png";
    // A file left by an earlier run would let the load below succeed without a new screenshot;
    // removing a file that is not there is no error.
    std::filesystem::remove(path);
    renderer.RequestScreenshot(path);
    Frame();
    EXPECT_FALSE(renderer.ScreenshotPending());
    EXPECT_TRUE(world.log.Contains(LogLevel::Info, "Screenshot written: "));
    Image written;
    ASSERT_TRUE(Image::LoadPng(path, written));
    ASSERT_EQ(written.Width(), kWidth);
    EXPECT_EQ(written.Pixel(80, 60), frame.Pixel(80, 60));
    EXPECT_EQ(written.Pixel(5, 5), frame.Pixel(5, 5));
}

TEST_F(SpriteDrawing, BoundsFollowPivotFlipTilingAndPose) {
    struct Case {
        const char* name;
        Vec2 pivot;
        bool flipX, tiled;
        float rotation, scale;
        Vec2 min, max;
    };
    // The sprite is 0.2 by 0.4 units at (1, 0). In the last case doubling gives 0.4 by 0.8 and the
    // quarter turn swaps the sides, so x runs from 1 - 0.4 to 1 + 0.4 and y from -0.2 to 0.2.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, false, false, 0, 1, {0.9f, -0.2f}, {1.1f, 0.2f}},
        {"bottom-left pivot", {0, 0}, false, false, 0, 1, {1, 0}, {1.2f, 0.4f}},
        {"flipped about the origin", {0, 0}, true, false, 0, 1, {0.8f, 0}, {1, 0.4f}},
        {"tiled over its size", {0, 0}, false, true, 0, 1, {1, 0}, {1.5f, 1}},
        {"quarter turn, doubled", {0.5f, 0.5f}, false, false, 90, 2, {0.6f, -0.2f}, {1.4f, 0.2f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& r = AddSprite("s", SolidSprite(kRed, 20, 40, c.pivot), {1, 0});
        r.flipX = c.flipX;
        if (c.tiled) {
            r.drawMode = SpriteDrawMode::Tiled;
            r.size = {0.5f, 1};
        }
        r.GetTransform().SetLocalRotation(c.rotation);
        r.GetTransform().SetLocalScale({c.scale, c.scale, 1});
        r.SetEnabled(false);  // bounds do not depend on drawing
        Bounds b = r.GetBounds();
        EXPECT_NEAR(b.Min().x, c.min.x, 1e-4f);
        EXPECT_NEAR(b.Min().y, c.min.y, 1e-4f);
        EXPECT_NEAR(b.Max().x, c.max.x, 1e-4f);
        EXPECT_NEAR(b.Max().y, c.max.y, 1e-4f);
        world.Destroy(r.GetObject());
        world.Step();
    }
    // Without a sprite the bounds shrink to a point at the object's position, not at the world
    // origin.
    auto& empty = AddSprite("empty", nullptr, {3, 4});
    EXPECT_EQ(empty.GetBounds().center, (Vec3{3, 4, 0}));
    EXPECT_EQ(empty.GetBounds().Size(), (Vec3{0, 0, 0}));
}

// No backend is set here, and the cast below counts on the world starting with the null one. Quads
// are still counted, but there are no pixels to capture, so the screenshot request ends in a
// logged error.
TEST(SpriteDrawingNone, NullBackendCountsButHasNoPixels) {
    TestWorld world;
    Renderer& renderer = world.GetModule<Renderer>();
    auto& r = world.CreateObject("s").AddComponent<SpriteRenderer>();
    r.sprite = SolidSprite(kRed);
    renderer.RequestScreenshot(::testing::TempDir() + "never.png");
    world.Step();
    auto& none = static_cast<NullRenderBackend&>(renderer.Backend());
    EXPECT_EQ(none.quads, 1);
    Image img;
    EXPECT_FALSE(renderer.CaptureFrame(img));
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "Screenshot not written"));
}

}  // namespace
}  // namespace Orvel::Testing
