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


#include "platform/audio/AudioClip.h"

namespace Orvel {

// The decoder works inside an arena of ours rather than the heap: its own clean-up misses a
// buffer when a header is cut short, and an arena leaves nothing behind whatever happens.
DecodedAudio DecodeOgg(const std::vector<uint8_t>& bytes) {
    DecodedAudio out;
    if (bytes.empty() || bytes.size() > 0x7fffffff) {
        out.error = "empty or oversized Ogg Vorbis file";
        return out;
    }
    constexpr size_t kMaxArena = 64u << 20;
    std::vector<char> arena(256u << 10);
    stb_vorbis* vorbis = nullptr;
    while (true) {
        stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
        int error = 0;
        vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &alloc);
        if (vorbis) break;
        if (error == VORBIS_outofmem && arena.size() < kMaxArena) {
            arena.resize(arena.size() * 2);
            continue;
        }
        out.error = "not a readable Ogg Vorbis stream";
        return out;
    }
    stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    if (info.channels != 1 && info.channels != 2) {
        stb_vorbis_close(vorbis);
        out.error = "unsupported channel count " + std::to_string(info.channels);
        return out;
    }
    constexpr int kChunkFrames = 4096;
    short chunk[kChunkFrames * 2];
    while (true) {
        int frames = stb_vorbis_get_samples_short_interleaved(vorbis, info.channels, chunk, kChunkFrames * info.channels);
        if (frames <= 0) break;
        out.samples.insert(out.samples.end(), chunk, chunk + static_cast<size_t>(frames) * static_cast<size_t>(info.channels));
    }
    stb_vorbis_close(vorbis);
    out.channels = info.channels;
    out.sampleRate = static_cast<int>(info.sample_rate);
    if (out.sampleRate <= 0) out.error = "unsupported sample rate " + std::to_string(info.sample_rate);
    return out;
}

}  // namespace Orvel
