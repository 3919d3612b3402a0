/*
 * Loads the real food clips from the source tree and measures each one's format, length, peak and
 * RMS level, then compares the loudest with the softest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace Orvel::Core {
namespace {

// The food and drink clips made by scripts/make-sounds.sh: short, mono, soft and of one loudness,
// so that no bite stands out from the others.
TEST(FoodSoundsContent, TheClipsAreShortSoftAndWithinSixDecibelsOfEachOther) {
    // Set up before loading, so that messages logged while the folder is read are caught.
    LogCapture log;
    const auto clips = AudioClip::LoadFolder(std::string(ORVEL_SOURCE_DIR) + "/content/audio/food");
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_GE(clips.size(), 20u);
    std::vector<float> levels;
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip->Name());
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->SampleRate(), 22050);
        EXPECT_GT(clip->Length(), 0.1f);
        EXPECT_LT(clip->Length(), 0.6f);
        double sum = 0;
        int peak = 0;
        for (int16_t s : clip->Samples()) {
            sum += static_cast<double>(s) * s;
            // Widened to int before taking the absolute value, so a sample of -32768 counts as
            // 32768.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        // An RMS of 3276.8 gives 0.1 of full scale, which is -20 dB on the next line.
        const double rms = std::sqrt(sum / static_cast<double>(clip->Samples().size())) / 32768.0;
        levels.push_back(static_cast<float>(20 * std::log10(rms)));
        // 3 dB below full scale is a factor of about 0.708.
        EXPECT_LT(peak / 32768.0, 0.71) << "peaks stay 3 dB below full scale";
    }
    const auto [low, high] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_LE(*high - *low, 6.0f) << "loudest " << clips[static_cast<size_t>(high - levels.begin())]->Name()
                                  << ", softest " << clips[static_cast<size_t>(low - levels.begin())]->Name();
}

}  // namespace
}  // namespace Orvel::Core
