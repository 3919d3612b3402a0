#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Orvel::App {
namespace {

// Loudness of a clip as the sound script measures it: RMS and peak of all samples, in dB below
// full scale.
struct Level {
    std::string clip;  // path under content/audio/
    double rms = 0;
    double peak = 0;
};

double Decibels(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

Level Measure(const std::string& name, const AudioClip& clip) {
    double sum = 0;
    int maxAbs = 0;
    for (const int16_t s : clip.Samples()) {
        sum += double(s) * double(s);
        maxAbs = std::max(maxAbs, std::abs(int(s)));
    }
    const double count = std::max<double>(1, double(clip.Samples().size()));
    return {name, Decibels(std::sqrt(sum / count) / 32768.0), Decibels(maxAbs / 32768.0)};
}

std::vector<Level> ShippedLevels() {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(ORVEL_SOURCE_DIR) / "content" / "audio";
    std::vector<Level> levels;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".wav" && ext != ".ogg" && ext != ".flac")) continue;
        const std::string name = fs::relative(entry.path(), root).string();
        std::string error;
        auto clip = AudioClip::Load(entry.path().string(), error);
        EXPECT_NE(clip, nullptr) << name << ": " << error;
        if (clip) levels.push_back(Measure(name, *clip));
    }
    std::sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) { return a.rms < b.rms; });
    return levels;
}

// A child hears every clip at about one loudness: none more than 6 dB louder than another, none
// so hot that it clips, none silent.
TEST(ClipLevels, EveryShippedClipIsWithinSixDecibelsOfEveryOtherAndNoneClips) {
    const std::vector<Level> levels = ShippedLevels();
    ASSERT_GE(levels.size(), 40u) << "the clips under content/audio/ were not found";
    const Level& quietest = levels.front();
    const Level& loudest = levels.back();
    EXPECT_LE(loudest.rms - quietest.rms, 6.0)
        << loudest.clip << " (RMS " << loudest.rms << " dB) is more than 6 dB louder than " << quietest.clip
        << " (RMS " << quietest.rms << " dB); scripts/make-sounds.sh levels every clip it makes";
    for (const Level& level : levels) {
        EXPECT_LE(level.peak, -1.0) << level.clip << " peaks at " << level.peak << " dB";
        EXPECT_GE(level.rms, -40.0) << level.clip << " is all but silent";
    }
}

}  // namespace
}  // namespace Orvel::App
