/*
 * Decodes a RIFF WAVE file held in memory into interleaved 16-bit samples. DecodeWav first walks
 * the chunks, only noting the format fields and where the sample data lies, then checks what it
 * noted, and converts last. The order of the format and data chunks therefore does not matter. A
 * failed check returns early with a reason in `error` and no samples, so the conversion loop can
 * rely on a known sample width and one or two channels.
 */
#include <cmath>
#include <cstring>

#include "platform/audio/AudioClip.h"

namespace Orvel {
namespace {

// The top byte is widened to unsigned before the shift, since a value of 128 or more shifted by 24
// would not fit a signed int.
uint32_t ReadU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Full scale maps to 32767 on both sides, so -1.0 gives -32767 and -32768 is never produced.
// Values beyond ±1, infinities included, are clamped before rounding.
int16_t FromFloat(float v) {
    if (!(v == v)) return 0;  // NaN
    v = std::fmax(-1.0f, std::fmin(1.0f, v));
    return static_cast<int16_t>(std::lround(v * 32767.0f));
}

}  // namespace

// RIFF WAVE with integer PCM of 8, 16, 24 or 32 bits or 32-bit float, mono or stereo.
DecodedAudio DecodeWav(const std::vector<uint8_t>& bytes) {
    DecodedAudio out;
    const size_t size = bytes.size();
    const uint8_t* data = bytes.data();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        out.error = "not a RIFF WAVE file";
        return out;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    const uint8_t* pcm = nullptr;
    size_t pcmSize = 0;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* chunk = data + pos;
        size_t chunkSize = ReadU32(chunk + 4);
        size_t bodyStart = pos + 8;
        size_t available = size - bodyStart;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || available < 16) {
                out.error = "format chunk too short";
                return out;
            }
            const uint8_t* f = data + bodyStart;
            format = ReadU16(f);
            channels = ReadU16(f + 2);
            rate = ReadU32(f + 4);
            bits = ReadU16(f + 14);
            if (format == kFormatExtensible) {
                if (chunkSize < 40 || available < 40) {
                    out.error = "extensible format chunk too short";
                    return out;
                }
                format = ReadU16(f + 24);  // the first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            pcm = data + bodyStart;
            pcmSize = chunkSize < available ? chunkSize : available;  // a truncated file keeps what it has
        }
        // A chunk that claims more than is left must be the last one; stopping here also keeps
        // `pos` from being moved by a false size.
        if (chunkSize > available) break;
        pos = bodyStart + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) {
        out.error = "no format chunk";
        return out;
    }
    if (!pcm) {
        out.error = "no data chunk";
        return out;
    }
    if (channels != 1 && channels != 2) {
        out.error = "unsupported channel count " + std::to_string(channels);
        return out;
    }
    if (rate == 0 || rate > 384000) {
        out.error = "unsupported sample rate " + std::to_string(rate);
        return out;
    }
    bool isFloat = format == kFormatFloat && bits == 32;
    bool isInt = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!isFloat && !isInt) {
        out.error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
        return out;
    }
    const size_t bytesPerSample = bits / 8;
    const size_t frameBytes = bytesPerSample * channels;
    // Only whole frames count: 10 bytes of 16-bit stereo hold two 4-byte frames, giving 4 samples,
    // and the last 2 bytes are dropped. The checks above keep `frameBytes` from being zero.
    const size_t count = (pcmSize / frameBytes) * channels;
    out.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = pcm + i * bytesPerSample;
        int16_t v = 0;
        if (isFloat) {
            float f;
            // Copied rather than cast, as the sample may sit at an address not aligned for a
            // float.
            std::memcpy(&f, s, 4);
            v = FromFloat(f);
        } else if (bits == 8) {
            // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
            // 255 becomes 32512.
            v = static_cast<int16_t>((static_cast<int>(s[0]) - 128) * 256);
        } else {
            // The top two bytes of a little-endian sample are its 16-bit value.
            const uint8_t* top = s + bytesPerSample - 2;
            v = static_cast<int16_t>(ReadU16(top));
        }
        out.samples[i] = v;
    }
    out.sampleRate = static_cast<int>(rate);
    out.channels = channels;
    return out;
}

}  // namespace Orvel
