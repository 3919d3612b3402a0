// The train's engine event through the real mixer: the tunnel's low-pass takes the high
// frequencies out of what is heard, and a mixer without the filter plays it unfiltered with one
// warning.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/LoopbackAudioBackend.h"
#include "platform/audio/SoundEventEmitter.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/audio/AudioTestClips.h"

namespace Orvel {
namespace {

// How much of a signal lies in its high band: the first difference weighs each frequency by
// about its own height, so this ratio falls when the highs are filtered out, whatever the level.
float HighBandShare(const std::vector<float>& samples) {
    std::vector<float> difference;
    difference.reserve(samples.size());
    for (size_t i = 1; i < samples.size(); ++i) difference.push_back(samples[i] - samples[i - 1]);
    const float level = Testing::Rms(samples);
    return level > 0 ? Testing::Rms(difference) / level : 0.0f;
}

class EngineLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content");
        auto backend = LoopbackAudioBackend::Open();
        ASSERT_TRUE(backend);
        loopback = backend.get();
        world.GetModule<AudioEngine>().UseBackend(std::move(backend));
        engine = &world.CreateObject("Engine").AddComponent<SoundEventEmitter>();
        engine->SetEvent("TrainEngine");
        ASSERT_NE(engine->Event(), nullptr);
    }
    // The high-band share of the engine heard at these settings, after the mixer has settled.
    float HeardAt(float rpm, float tunnel) {
        engine->SetParameter("rpm", rpm);
        engine->SetParameter("tunnel", tunnel);
        world.StepSeconds(0.1f);
        loopback->ClearCaptured();
        world.StepSeconds(0.5f);
        std::vector<float> left = loopback->CapturedChannel(0);
        EXPECT_GT(Testing::Peak(left), 0.01f) << "rpm " << rpm << " tunnel " << tunnel;
        return HighBandShare(left);
    }

    TestWorld world;
    LoopbackAudioBackend* loopback = nullptr;
    SoundEventEmitter* engine = nullptr;
};

TEST_F(EngineLoopback, TheTunnelTakesEnergyOutOfTheHighBand) {
    ASSERT_TRUE(loopback->HasFilters());
    engine->Play();
    for (float rpm : {0.2f, 0.8f}) {
        const float open = HeardAt(rpm, 0);
        const float tunnel = HeardAt(rpm, 1);
        EXPECT_LT(tunnel, open * 0.7f) << "rpm " << rpm;
        EXPECT_NEAR(HeardAt(rpm, 0), open, open * 0.1f) << "leaving the tunnel opens the sound again";
    }
    EXPECT_EQ(world.log.Count(LogLevel::Warning, ""), 0);
}

TEST_F(EngineLoopback, WithoutTheFilterExtensionItPlaysUnfilteredWithOneWarning) {
    loopback->ForgetFilters();
    auto& second = world.CreateObject("Second").AddComponent<SoundEventEmitter>();
    second.SetEvent("TrainEngine");
    engine->Play();
    const float open = HeardAt(0.5f, 0);
    const float tunnel = HeardAt(0.5f, 1);
    second.Play();
    second.SetParameter("tunnel", 1);
    EXPECT_NEAR(tunnel, open, open * 0.1f);
    EXPECT_EQ(world.log.Count(LogLevel::Warning, "no low-pass filter"), 1);
}

}  // namespace
}  // namespace Orvel
