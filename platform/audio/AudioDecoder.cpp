// Clip files are decoded by libsndfile from memory (its virtual I/O). Only the three containers
// we ship are handed to it, sniffed by their magic bytes first, and every figure a file states
// (rate, channels, length) is checked before anything is sized by it.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/VorbisHeaderCheck.h"

namespace Orvel {
namespace {

struct MemoryFile {
    const uint8_t* data;
    sf_count_t size;
    sf_count_t pos;
};

sf_count_t FileLength(void* user) { return static_cast<MemoryFile*>(user)->size; }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto& f = *static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? f.pos : whence == SEEK_END ? f.size : 0;
    // A stated offset may be anything; keep the sum from overflowing before it is checked.
    if (offset > f.size || offset < -f.size) return -1;
    sf_count_t target = base + offset;
    if (target < 0 || target > f.size) return -1;
    f.pos = target;
    return f.pos;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
    auto& f = *static_cast<MemoryFile*>(user);
    if (count <= 0) return 0;
    sf_count_t n = std::min(count, f.size - f.pos);
    std::memcpy(out, f.data + f.pos, static_cast<size_t>(n));
    f.pos += n;
    return n;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

bool StartsWith(std::span<const uint8_t> bytes, size_t at, const char* magic) {
    size_t n = std::strlen(magic);
    return bytes.size() >= at + n && std::memcmp(bytes.data() + at, magic, n) == 0;
}

bool IsShippedContainer(std::span<const uint8_t> bytes) {
    return (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) || StartsWith(bytes, 0, "OggS") ||
           StartsWith(bytes, 0, "fLaC");
}

// Integer sample formats are read as 16-bit by libsndfile itself (exactly: the top bits);
// float and Vorbis data are read as float and clamped here, so loud peaks cannot wrap round.
enum class ReadAs { Short, Float, Refused };

ReadAs ReadMode(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_PCM_16:
        case SF_FORMAT_PCM_24:
        case SF_FORMAT_PCM_32: return ReadAs::Short;
        case SF_FORMAT_FLOAT:
        case SF_FORMAT_DOUBLE:
        case SF_FORMAT_VORBIS: return ReadAs::Float;
        default: return ReadAs::Refused;
    }
}

std::string Hex(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", value);
    return text;
}

int16_t FromFloat(float v) {
    if (!std::isfinite(v)) return 0;
    v = std::clamp(v, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(v * 32767.0f));
}

class SoundFile {
public:
    explicit SoundFile(SNDFILE* file) : file_(file) {}
    ~SoundFile() {
        if (file_) sf_close(file_);
    }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;
    SNDFILE* Get() const { return file_; }

private:
    SNDFILE* file_;
};

// Reads up to `limit` frames in chunks (a file that states no length is read to its end), into
// memory sized by what was decoded, not by what the file says.
sf_count_t ReadFrames(SNDFILE* file, ReadAs mode, int channels, sf_count_t expected, sf_count_t limit,
                      std::vector<int16_t>& out) {
    constexpr sf_count_t kChunkFrames = 4096;
    // A stated length within the limit is still only a claim: beyond a few seconds the buffer
    // grows with what is decoded rather than being taken whole up front.
    constexpr sf_count_t kTrustedFrames = sf_count_t{1} << 18;
    const size_t width = static_cast<size_t>(channels);
    out.reserve(static_cast<size_t>(std::min(expected, kTrustedFrames)) * width);
    float chunk[kChunkFrames * kMaxClipChannels];
    sf_count_t done = 0;
    while (done < limit) {
        const sf_count_t want = std::min(kChunkFrames, limit - done);
        out.resize(static_cast<size_t>(done + want) * width);
        int16_t* to = out.data() + static_cast<size_t>(done) * width;
        sf_count_t n = 0;
        if (mode == ReadAs::Short) {
            n = sf_readf_short(file, to, want);
        } else {
            n = sf_readf_float(file, chunk, want);
            for (sf_count_t i = 0; i < n * channels; ++i) to[i] = FromFloat(chunk[i]);
        }
        if (n <= 0) break;
        done += n;
    }
    out.resize(static_cast<size_t>(done) * width);
    return done;
}

}  // namespace

DecodedAudio DecodeAudio(std::span<const uint8_t> bytes) {
    DecodedAudio out;
    if (bytes.size() > kMaxClipFileBytes) {
        out.error = "the file is larger than " + std::to_string(kMaxClipFileBytes >> 20) + " MB";
        return out;
    }
    if (!IsShippedContainer(bytes)) {
        out.error = "not a WAV, Ogg or FLAC file";
        return out;
    }
    if (StartsWith(bytes, 0, "OggS") && !VorbisHeadersAreSound(bytes, out.error)) return out;
    MemoryFile memory{bytes.data(), static_cast<sf_count_t>(bytes.size()), 0};
    SF_VIRTUAL_IO io{FileLength, Seek, Read, Write, Tell};
    SF_INFO info{};
    SoundFile file(sf_open_virtual(&io, SFM_READ, &info, &memory));
    if (!file.Get()) {
        out.error = sf_strerror(nullptr);
        return out;
    }
    if (info.channels < 1 || info.channels > kMaxClipChannels) {
        out.error = "unsupported channel count " + std::to_string(info.channels);
        return out;
    }
    if (info.samplerate < kMinClipSampleRate || info.samplerate > kMaxClipSampleRate) {
        out.error = "unsupported sample rate " + std::to_string(info.samplerate);
        return out;
    }
    ReadAs mode = ReadMode(info.format);
    if (mode == ReadAs::Refused) {
        out.error = "unsupported sample encoding " + Hex(info.format & SF_FORMAT_SUBMASK);
        return out;
    }
    const sf_count_t maxFrames = static_cast<sf_count_t>(kMaxClipSeconds) * info.samplerate;
    if (info.frames < 0 || info.frames > maxFrames) {
        out.error = "the file claims " + std::to_string(info.frames) + " frames, more than " +
                    std::to_string(kMaxClipSeconds) + " s";
        return out;
    }
    sf_count_t frames = ReadFrames(file.Get(), mode, info.channels, info.frames, info.frames > 0 ? info.frames : maxFrames,
                                   out.samples);
    if (frames == 0 && info.frames > 0) {
        out.error = std::string("no sound could be decoded: ") + sf_strerror(file.Get());
        return out;
    }
    out.sampleRate = info.samplerate;
    out.channels = info.channels;
    return out;
}

}  // namespace Orvel
