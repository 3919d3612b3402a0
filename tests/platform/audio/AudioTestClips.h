/*
 * Builds audio input and measures audio output for the tests: generated sine clips and
 * hand-assembled WAV bytes on one side, peak, RMS and zero-crossing measures over float samples on
 * the other. MakeWav writes its number fields through the little-endian helpers PutU16 and PutU32,
 * while WithFlacTotalFrames patches the bytes of an existing FLAC file, such as ReadBytes returns.
 * The functions are inline and keep no state, so several test files can include them.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Orvel::Testing {

// A mono sine tone.
inline std::shared_ptr<const AudioClip> SineClip(std::string name, float frequency, float seconds,
                                                 int sampleRate = 22050, float amplitude = 0.5f) {
    // The cast truncates, so a partial last sample is dropped: 0.25 s at 22050 Hz is 5512.5 and
    // gives 5512 samples.
    std::vector<int16_t> samples(static_cast<size_t>(seconds * sampleRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(
            std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * frequency * static_cast<double>(i) / sampleRate)));
    return AudioClip::FromSamples(std::move(name), sampleRate, 1, std::move(samples));
}

// Sign changes between neighbours, ignoring samples closer to 0 than the threshold.
inline int ZeroCrossings(const std::vector<float>& samples, float threshold = 1e-3f) {
    // The sign is that of the last sample that counted, 0 before there is one, so the first loud
    // sample is no crossing. Skipped samples leave it alone: 0.5, 0.0002, -0.5 is one crossing.
    int crossings = 0;
    int sign = 0;
    for (float s : samples) {
        if (std::fabs(s) < threshold) continue;
        int now = s > 0 ? 1 : -1;
        if (sign != 0 && now != sign) ++crossings;
        sign = now;
    }
    return crossings;
}

inline float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::fmax(peak, std::fabs(s));
    return peak;
}

inline float Rms(const std::vector<float>& samples) {
    // Without this an empty capture would divide 0 by 0 and return NaN.
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// A RIFF WAVE file around raw sample bytes.
struct WavLayout {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    bool extensible = false;
    std::vector<uint8_t> extraChunkBeforeData;  // a whole chunk (id, size, body), for skipping tests
};

inline void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    // Low byte first, as RIFF wants it: 0x1234 goes out as 34 12.
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline std::vector<uint8_t> MakeWav(const WavLayout& layout, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    // Size of the fmt body: 16 bytes of plain fields, or 40 with the extension, which adds its
    // 2-byte size field and the 22 bytes that field counts.
    PutU32(out, layout.extensible ? 40 : 16);
    PutU16(out, layout.extensible ? 0xFFFE : layout.format);
    PutU16(out, layout.channels);
    PutU32(out, layout.rate);
    // Bytes per second, then bytes per frame: mono 16-bit at 22050 Hz gives 44100 and 2.
    PutU32(out, layout.rate * layout.channels * layout.bits / 8);
    PutU16(out, static_cast<uint16_t>(layout.channels * layout.bits / 8));
    PutU16(out, layout.bits);
    if (layout.extensible) {
        // The 22 bytes are 2 of valid bits, 4 of channel mask and 16 of GUID.
        PutU16(out, 22);
        PutU16(out, layout.bits);
        PutU32(out, 0);
        // The sub-format GUID: the format code, then the fixed tail of the standard ones.
        PutU16(out, layout.format);
        out.insert(out.end(), {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
    }
    out.insert(out.end(), layout.extraChunkBeforeData.begin(), layout.extraChunkBeforeData.end());
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutU32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // The RIFF size leaves out the id and the size field itself, and is known only once everything
    // is appended: 4 data bytes after a plain 44-byte header give 40.
    uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    std::memcpy(out.data() + 4, &riff, 4);
    return out;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A FLAC file whose stream header states another length in frames (36 bits, big-endian, in
// the 8 bytes after the block sizes and frame sizes of the first metadata block).
inline std::vector<uint8_t> WithFlacTotalFrames(std::vector<uint8_t> flac, uint64_t frames) {
    // 4 bytes of magic, 4 of block header and 10 of block and frame sizes come first. The input
    // must hold at least 26 bytes, as the indexing is unchecked.
    constexpr size_t kAt = 18;
    uint64_t packed = 0;
    for (int i = 0; i < 8; ++i) packed = packed << 8 | flac[kAt + i];
    // The upper 28 bits hold sample rate, channel count and sample size and must survive; a frame
    // count beyond 36 bits loses its high bits.
    packed = (packed & ~((uint64_t{1} << 36) - 1)) | (frames & ((uint64_t{1} << 36) - 1));
    for (int i = 7; i >= 0; --i, packed >>= 8) flac[kAt + i] = static_cast<uint8_t>(packed);
    return flac;
}

}  // namespace Orvel::Testing
