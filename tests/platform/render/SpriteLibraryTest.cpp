/*
 * Checks that sprites load by name from a folder of PNG files and are shared afterwards, and that
 * a sprite's region stays within its texture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/SpriteLibrary.h"
#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

TEST(SpriteLibrary, LoadsByNameAtHundredPixelsPerUnitAndReportsMissingOnce) {
    TestWorld world;
    std::string folder = ::testing::TempDir() + "orvel-sprites";
    Image img(50, 30, {10, 20, 30, 255});
    ASSERT_TRUE(img.SavePng(folder + "/crate.png"));
    SpriteLibrary library(folder);

    SpritePtr crate = library.Get("crate");
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->Name(), "crate");
    EXPECT_FLOAT_EQ(crate->Size().x, 0.5f);
    EXPECT_FLOAT_EQ(crate->Size().y, 0.3f);
    EXPECT_EQ(crate->Pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(library.Get("crate"), crate) << "loaded once, shared after";

    EXPECT_FALSE(library.Get("ghost"));
    EXPECT_FALSE(library.Get("ghost"));
    EXPECT_EQ(world.log.Count(LogLevel::Error, "Failed to load sprite 'ghost'"), 1);
}

TEST(Sprite, RegionIsClippedToItsTexture) {
    auto texture = Texture::FromImage(Image(64, 32));
    auto part = Sprite::Create(texture, {48, 16, 32, 32}, {0, 0}, 16);
    ASSERT_TRUE(part);
    // From x 48 only 16 of the 32 pixels are left before the edge at 64, and likewise 16 rows from
    // y 16. At 16 pixels per unit that is 1 unit.
    EXPECT_EQ(part->Region(), (PixelRect{48, 16, 16, 16}));
    EXPECT_FLOAT_EQ(part->Size().x, 1.0f);
    // x 70 is past the width of 64, so clipping leaves nothing and no sprite is made.
    EXPECT_FALSE(Sprite::Create(texture, {70, 0, 8, 8}));
    EXPECT_FALSE(Sprite::Create(nullptr, {0, 0, 8, 8}));
}

}  // namespace
}  // namespace Orvel
