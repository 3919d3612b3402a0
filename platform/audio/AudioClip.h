#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

// Decoded sound: interleaved 16-bit PCM, one or two channels. Clips are shared, immutable assets;
// sources and the mixer hold them by shared pointer.
class AudioClip {
public:
    // Takes interleaved samples; the frame count is samples / channels.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<int16_t> samples);
    // Decodes a .wav, .ogg or .flac file; the clip is named after the file without folder and extension.
    // Logs an error naming the file and answers null when it cannot be read.
    static std::shared_ptr<const AudioClip> Load(const std::string& path);
    // The same without logging: null with the reason in `error`.
    static std::shared_ptr<const AudioClip> Load(const std::string& path, std::string& error);
    // Every .wav, .ogg and .flac file of a folder, sorted by file name; unreadable files are logged and left out.
    static std::vector<std::shared_ptr<const AudioClip>> LoadFolder(const std::string& folder);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    int64_t Frames() const { return channels_ > 0 ? static_cast<int64_t>(samples_.size()) / channels_ : 0; }
    // Seconds at pitch 1.
    float Length() const { return sampleRate_ > 0 ? static_cast<float>(static_cast<double>(Frames()) / sampleRate_) : 0.0f; }
    const std::vector<int16_t>& Samples() const { return samples_; }
    // Unique per clip made in this process; mixers key their uploaded buffers by it.
    uint64_t Serial() const { return serial_; }

    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<int16_t> samples_;
    uint64_t serial_;
};

// Decoder results, before a clip is made of them.
struct DecodedAudio {
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
    std::string error;  // empty on success
};

// What a clip file may state; anything outside is refused before memory is sized by it.
inline constexpr int kMaxClipChannels = 2;
inline constexpr int kMinClipSampleRate = 1000;
inline constexpr int kMaxClipSampleRate = 384000;
inline constexpr int kMaxClipSeconds = 600;
inline constexpr size_t kMaxClipFileBytes = size_t{64} << 20;

// A whole WAV (integer PCM of 8 to 32 bits or float), Ogg Vorbis or FLAC file, mono or stereo,
// to interleaved 16-bit samples. Anything else, or a damaged file, answers with `error` set.
DecodedAudio DecodeAudio(std::span<const uint8_t> bytes);

}  // namespace Orvel
