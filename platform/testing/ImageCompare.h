#pragma once
#include <string>

#include "platform/render/Image.h"

namespace Orvel {

struct ImageCompareOptions {
    int channelTolerance = 8;             // a pixel differs when any channel differs by more
    double maxDifferingFraction = 0.001;  // share of differing pixels still accepted
    std::string diffPath;                 // where to write the difference picture on failure
};

struct ImageCompareResult {
    bool sizesMatch = false;
    long differingPixels = 0;
    long totalPixels = 0;
    int largestChannelDifference = 0;
    bool passed = false;
    std::string message;

    double DifferingFraction() const { return totalPixels ? double(differingPixels) / double(totalPixels) : 1.0; }
};

// Compares two pictures pixel by pixel. On failure the difference picture (differing pixels
// in red over a faded copy of the expected one) is written to options.diffPath if given.
ImageCompareResult CompareImages(const Image& actual, const Image& expected, const ImageCompareOptions& options = {});

// Compares with a committed reference PNG. With ORVEL_UPDATE_REFERENCES=1 in the environment
// the reference is (re)written from the actual picture instead; a missing reference fails.
// The difference picture goes next to the actual one under the build's test output folder.
ImageCompareResult CompareWithReference(const Image& actual, const std::string& referencePath,
                                        ImageCompareOptions options = {});

}  // namespace Orvel
