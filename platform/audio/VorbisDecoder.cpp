// The Ogg Vorbis decoder is compiled here, in its own translation unit, from the single-file
// library; only DecodeOgg is seen by the rest of the engine.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

#include <cstdlib>

#include "platform/audio/AudioClip.h"

namespace Orvel {

DecodedAudio DecodeOgg(const std::vector<uint8_t>& bytes) {
    DecodedAudio out;
    if (bytes.empty() || bytes.size() > 0x7fffffff) {
        out.error = "empty or oversized Ogg Vorbis file";
        return out;
    }
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    if (frames < 0 || !decoded) {
        std::free(decoded);
        out.error = "not a readable Ogg Vorbis stream";
        return out;
    }
    if (channels != 1 && channels != 2) {
        std::free(decoded);
        out.error = "unsupported channel count " + std::to_string(channels);
        return out;
    }
    out.samples.assign(decoded, decoded + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(decoded);
    out.channels = channels;
    out.sampleRate = rate;
    return out;
}

}  // namespace Orvel
