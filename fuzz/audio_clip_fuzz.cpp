// Feeds arbitrary bytes to the clip decoder (libsndfile reading from memory) and makes a clip
// of what it decodes. Nothing here may crash, hang, leak or trip a sanitizer, and whatever is
// accepted must be within the limits a clip may have.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Orvel::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;

    Orvel::DecodedAudio decoded = Orvel::DecodeAudio(std::span<const uint8_t>(data, size));
    if (!decoded.error.empty()) {
        if (!decoded.samples.empty()) std::abort();  // a refused file gives no sound
        return 0;
    }
    const bool inRange = decoded.channels >= 1 && decoded.channels <= Orvel::kMaxClipChannels &&
                         decoded.sampleRate >= Orvel::kMinClipSampleRate &&
                         decoded.sampleRate <= Orvel::kMaxClipSampleRate &&
                         decoded.samples.size() % static_cast<size_t>(decoded.channels) == 0 &&
                         decoded.samples.size() / static_cast<size_t>(decoded.channels) <=
                             static_cast<size_t>(Orvel::kMaxClipSeconds) * static_cast<size_t>(decoded.sampleRate);
    if (!inRange) std::abort();
    auto clip = Orvel::AudioClip::FromSamples("fuzz", decoded.sampleRate, decoded.channels, std::move(decoded.samples));
    if (!clip || clip->Length() < 0 || clip->Length() > static_cast<float>(Orvel::kMaxClipSeconds)) std::abort();
    return 0;
}
