/*
 * Runs the OpenAL Soft mixer with no sound card, on a loopback device whose output is pulled by
 * the caller. Open fetches the extension's entry points and makes a stereo float context. After
 * that, Advance turns seconds into whole frames and Render appends them to one interleaved buffer,
 * so voices move on only when one of these two is called.
 */
#include "platform/audio/LoopbackAudioBackend.h"

#include <cmath>

#include "platform/audio/QuietAudioLibraries.h"
#include "platform/log/Log.h"

namespace Orvel {
namespace {

// Captures are for tests; a runaway one keeps at most this much (ten minutes).
constexpr size_t kMaxCapturedFrames = 44100u * 600u;

}  // namespace

std::unique_ptr<LoopbackAudioBackend> LoopbackAudioBackend::Open(int sampleRate) {
    QuietOpenAlLog();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Error("Audio: the loopback device is not available");
        return nullptr;
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isSupported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !isSupported || !render) {
        Log::Error("Audio: the loopback device is not available");
        return nullptr;
    }
    ALCdevice* device = openLoopback(nullptr);
    if (!device) {
        Log::Error("Audio: the loopback device could not be opened");
        return nullptr;
    }
    if (!isSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        Log::Error("Audio: the loopback device can't render stereo float at ", sampleRate, " Hz");
        // The backend has not taken the device yet, so this path must close it.
        alcCloseDevice(device);
        return nullptr;
    }
    // Key and value pairs ended by 0. Render sizes its buffer for two floats a frame, so the
    // format here must stay stereo float.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    std::unique_ptr<LoopbackAudioBackend> backend(new LoopbackAudioBackend());
    if (!backend->OpenContext(device, attributes)) return nullptr;
    backend->sampleRate_ = sampleRate;
    backend->render_ = render;
    return backend;
}

void LoopbackAudioBackend::Advance(float seconds) {
    // At 44100 Hz a step of 1/64 s is 689.0625 frames: 689 are rendered and 0.0625 is carried, so
    // the sixteenth such step renders 690 and no time is lost.
    owedFrames_ += static_cast<double>(seconds) * sampleRate_;
    double whole = std::floor(owedFrames_);
    owedFrames_ -= whole;
    if (whole > 0) Render(static_cast<int>(whole));
}

void LoopbackAudioBackend::Render(int frames) {
    if (frames <= 0 || !render_) return;
    MakeCurrent();
    // Past the limit the whole capture is dropped and starts again with these frames, so sample
    // positions noted earlier no longer hold.
    if (captured_.size() / kChannels + static_cast<size_t>(frames) > kMaxCapturedFrames) captured_.clear();
    size_t start = captured_.size();
    captured_.resize(start + static_cast<size_t>(frames) * kChannels);
    render_(Device(), captured_.data() + start, frames);
}

std::vector<float> LoopbackAudioBackend::CapturedChannel(int channel) const {
    std::vector<float> out;
    out.reserve(captured_.size() / kChannels);
    for (size_t i = static_cast<size_t>(channel); i < captured_.size(); i += kChannels) out.push_back(captured_[i]);
    return out;
}

}  // namespace Orvel
