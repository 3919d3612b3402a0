/*
 * Checks image comparison from both ends: the pass verdict with its counts, and the files it reads
 * and writes. A synthetic gradient serves as the expected picture, and tests alter chosen pixels
 * of a copy so the exact difference is known beforehand. The file tests work under the test
 * framework's temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/ImageCompare.h"

namespace Orvel {
namespace {

Image Gradient(int w = 40, int h = 30) {
    Image img(w, h);
    // At the default size the largest values are 39 * 6 = 234 and 29 * 8 = 232, so no channel
    // wraps round.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.SetPixel(x, y, {uint8_t(x * 6), uint8_t(y * 8), 100, 255});
    return img;
}

TEST(ImageCompare, ToleranceAndShareOfDifferingPixels) {
    struct Case {
        const char* name;
        int changedPixels;
        int channelDelta;
        int tolerance;
        double allowedShare;
        bool passes;
        long counted;
    };
    // Shares are out of 1200 pixels: 50 changed is about 0.042, over the 0.01 limit, while 10
    // changed is about 0.0083, under it.
    const Case cases[] = {
        {"identical", 0, 0, 0, 0.0, true, 0},
        {"small difference within tolerance", 50, 5, 8, 0.0, true, 0},
        {"beyond tolerance, share exceeded", 50, 9, 8, 0.01, false, 50},
        {"beyond tolerance, share allowed", 10, 60, 8, 0.01, true, 10},
        {"one pixel over a zero share", 1, 60, 8, 0.0, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image expected = Gradient();
        Image actual = expected;
        for (int i = 0; i < c.changedPixels; ++i) {
            // Walks row by row through the 40-wide image: i = 49 lands on (9, 1).
            Color32 p = actual.Pixel(i % 40, i / 40);
            // Blue starts at 100, so even the delta of 60 gives 160 without overflow.
            p.b = uint8_t(p.b + c.channelDelta);
            actual.SetPixel(i % 40, i / 40, p);
        }
        ImageCompareOptions options;
        options.channelTolerance = c.tolerance;
        options.maxDifferingFraction = c.allowedShare;
        ImageCompareResult r = CompareImages(actual, expected, options);
        EXPECT_EQ(r.passed, c.passes) << r.message;
        EXPECT_EQ(r.differingPixels, c.counted);
        EXPECT_EQ(r.totalPixels, 1200);
        // The largest difference is reported even when tolerated: the second case counts no pixels
        // yet expects 5 here.
        EXPECT_EQ(r.largestChannelDifference, c.channelDelta);
    }
}

TEST(ImageCompare, DifferentSizesFail) {
    ImageCompareResult r = CompareImages(Gradient(40, 30), Gradient(30, 40));
    EXPECT_FALSE(r.passed);
    EXPECT_FALSE(r.sizesMatch);
    EXPECT_NE(r.message.find("40x30"), std::string::npos);
}

TEST(ImageCompare, FailureWritesADifferencePictureMarkingThePixels) {
    std::string diffPath = ::testing::TempDir() + "orvel-compare/diff.png";
    // A picture left by an earlier run would let the load below succeed without anything being
    // written.
    std::filesystem::remove(diffPath);
    Image expected = Gradient();
    Image actual = expected;
    actual.SetPixel(7, 3, {255, 255, 255, 255});
    ImageCompareOptions options;
    options.maxDifferingFraction = 0;
    options.diffPath = diffPath;
    ASSERT_FALSE(CompareImages(actual, expected, options).passed);
    Image diff;
    ASSERT_TRUE(Image::LoadPng(diffPath, diff));
    EXPECT_EQ(diff.Pixel(7, 3), (Color32{255, 0, 0, 255}));
    EXPECT_NE(diff.Pixel(8, 3), (Color32{255, 0, 0, 255}));

    std::filesystem::remove(diffPath);
    // The options still carry diffPath, so only the pass itself can explain the absent file.
    ASSERT_TRUE(CompareImages(expected, expected, options).passed);
    EXPECT_FALSE(std::filesystem::exists(diffPath)) << "a pass writes no difference picture";
}

TEST(ImageCompare, MissingReferenceFails) {
    ImageCompareResult r = CompareWithReference(Gradient(), ::testing::TempDir() + "no-such-reference.png");
    EXPECT_FALSE(r.passed);
    EXPECT_NE(r.message.find("ORVEL_UPDATE_REFERENCES"), std::string::npos);
}

TEST(ImageCompare, PngRoundTripKeepsPixels) {
    std::string path = ::testing::TempDir() + "orvel-compare/roundtrip.png";
    Image original = Gradient();
    original.SetPixel(0, 0, {1, 2, 3, 4});
    ASSERT_TRUE(original.SavePng(path));
    Image loaded;
    ASSERT_TRUE(Image::LoadPng(path, loaded));
    // Zero tolerance and zero share demand an exact match. The nearly transparent first pixel
    // would lose its colour if saving multiplied it by alpha.
    EXPECT_TRUE(CompareImages(loaded, original, {0, 0.0, {}}).passed);
    std::string error;
    EXPECT_FALSE(Image::LoadPng(path + ".missing", loaded, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace Orvel
