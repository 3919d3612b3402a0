/*
 * Decides whether two pictures are close enough and leaves evidence when they are not.
 * CompareWithReference either writes the reference or loads it, picks a place for the output and
 * hands over to CompareImages, which counts pixels and sets the verdict. A result starts as not
 * passed, so the early returns for unequal sizes or an unloadable reference count as failures.
 */
#include "platform/testing/ImageCompare.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace Orvel {

ImageCompareResult CompareImages(const Image& actual, const Image& expected, const ImageCompareOptions& options) {
    ImageCompareResult result;
    result.sizesMatch = actual.Width() == expected.Width() && actual.Height() == expected.Height();
    if (!result.sizesMatch || actual.Empty()) {
        std::ostringstream m;
        m << "size " << actual.Width() << "x" << actual.Height() << " differs from the expected "
          << expected.Width() << "x" << expected.Height();
        result.message = m.str();
        return result;
    }
    result.totalPixels = long(actual.Width()) * actual.Height();
    Image diff(actual.Width(), actual.Height());
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            Color32 a = actual.Pixel(x, y), e = expected.Pixel(x, y);
            // The worst channel decides, alpha included: a green gap of 10 with the other channels
            // equal gives 10, which is over the default tolerance of 8, while a gap of 8 is
            // accepted.
            int d = std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
            result.largestChannelDifference = std::max(result.largestChannelDifference, d);
            if (d > options.channelTolerance) {
                ++result.differingPixels;
                diff.SetPixel(x, y, {255, 0, 0, 255});
            } else {
                // Squeezes 0..255 into 160..255 so that the red stands out: 0 becomes 160, 128
                // becomes 207.
                auto fade = [](uint8_t v) { return static_cast<uint8_t>(160 + v * 95 / 255); };
                diff.SetPixel(x, y, {fade(e.r), fade(e.g), fade(e.b), 255});
            }
        }
    }
    // With the default share of 0.001, a 100 by 100 picture passes with 10 differing pixels and
    // fails with 11.
    result.passed = result.DifferingFraction() <= options.maxDifferingFraction;
    std::ostringstream m;
    m << result.differingPixels << " of " << result.totalPixels << " pixels differ by more than "
      << options.channelTolerance << " (largest difference " << result.largestChannelDifference << ", allowed share "
      << options.maxDifferingFraction << ")";
    if (!result.passed && !options.diffPath.empty()) {
        if (diff.SavePng(options.diffPath)) m << "; difference picture: " << options.diffPath;
    }
    result.message = m.str();
    return result;
}

ImageCompareResult CompareWithReference(const Image& actual, const std::string& referencePath,
                                        ImageCompareOptions options) {
    const char* update = std::getenv("ORVEL_UPDATE_REFERENCES");
    // Only the exact value 1 switches to writing. No pixels are compared then, and passed tells
    // whether the file was saved.
    if (update && std::string(update) == "1") {
        ImageCompareResult result;
        std::string error;
        result.passed = actual.SavePng(referencePath, &error);
        result.sizesMatch = true;
        result.message = result.passed ? "reference written: " + referencePath : "reference not written: " + error;
        return result;
    }
    Image expected;
    std::string error;
    if (!Image::LoadPng(referencePath, expected, &error)) {
        ImageCompareResult result;
        result.message = "no reference picture at " + referencePath + " (" + error +
                         "); run with ORVEL_UPDATE_REFERENCES=1 to make it";
        return result;
    }
    auto folder = std::filesystem::temp_directory_path() / "orvel-picture-tests";
    // A reference ui/menu.png gives menu.diff.png and menu.actual.png in a folder under the
    // system's temporary one.
    auto name = std::filesystem::path(referencePath).stem().string();
    if (options.diffPath.empty()) options.diffPath = (folder / (name + ".diff.png")).string();
    ImageCompareResult result = CompareImages(actual, expected, options);
    // Also covers unequal sizes, where no difference picture is drawn and the actual one is the
    // only output.
    if (!result.passed) {
        std::string actualPath = (folder / (name + ".actual.png")).string();
        if (actual.SavePng(actualPath)) result.message += "; actual picture: " + actualPath;
    }
    return result;
}

}  // namespace Orvel
