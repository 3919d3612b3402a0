#pragma once
#include <AL/alext.h>

#include <memory>
#include <vector>

#include "platform/audio/OpenAlBackend.h"

namespace Orvel {

// The real mixer rendering into memory instead of a device: each Advance renders that much time,
// interleaved stereo float frames, kept for tests to inspect. Needs no sound hardware.
class LoopbackAudioBackend final : public OpenAlBackend {
public:
    static constexpr int kChannels = 2;

    // Null (with an error logged) when the loopback extension is missing.
    static std::unique_ptr<LoopbackAudioBackend> Open(int sampleRate = 44100);
    const char* Name() const override { return "loopback"; }

    void Advance(float seconds) override;
    // Renders this many frames at once, appended to the captured samples.
    void Render(int frames);

    int SampleRate() const { return sampleRate_; }
    const std::vector<float>& Captured() const { return captured_; }
    // One channel of the captured frames.
    std::vector<float> CapturedChannel(int channel) const;
    void ClearCaptured() { captured_.clear(); }

private:
    LoopbackAudioBackend() = default;

    int sampleRate_ = 0;
    double owedFrames_ = 0;  // rendering keeps the fraction of a frame a step leaves over
    std::vector<float> captured_;
    LPALCRENDERSAMPLESSOFT render_ = nullptr;  // the extension's entry point
};

}  // namespace Orvel
