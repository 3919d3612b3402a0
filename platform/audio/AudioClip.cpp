/*
 * Turns sound files into shared clips. A path passes the extension check and the size check, the
 * whole file is read into memory, DecodeAudio unpacks it, and FromSamples makes the clip. The
 * folder loader, the asset lookup and the logging Load all go through the Load that reports in
 * `error`. Clip fields of scene data are read through the asset codec instead.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioClipField.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/log/Log.h"

namespace Orvel {
namespace {

// Starts at 1, so a new clip is not given serial 0; atomic, so clips made on different threads
// still get different numbers.
std::atomic<uint64_t> g_nextSerial{1};

// Lower case, because extensions are lowered before the comparison. The asset lookup also tries
// them in this order.
constexpr const char* kClipExtensions[] = {".wav", ".ogg", ".flac"};

std::string LowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII letters,
    // hence the unsigned char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

bool IsClipFile(const std::filesystem::path& path) {
    const std::string ext = LowerExtension(path);
    return std::find(std::begin(kClipExtensions), std::end(kClipExtensions), ext) != std::end(kClipExtensions);
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)),
      serial_(g_nextSerial.fetch_add(1)) {}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<int16_t> samples) {
    // Has to come before the trim, whose modulo would divide by zero with 0 channels. A stereo
    // buffer of 7 samples loses 7 % 2 = 1 and keeps 6, three frames.
    if (sampleRate <= 0 || (channels != 1 && channels != 2)) {
        Log::Error("AudioClip '", name, "': unsupported format (", channels, " channels at ", sampleRate, " Hz)");
        return nullptr;
    }
    // A trailing half frame of a stereo buffer would be read past by the mixer.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path) {
    std::string error;
    auto clip = Load(path, error);
    if (!clip) Log::Error(error);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path, std::string& error) {
    std::filesystem::path file(path);
    if (!IsClipFile(file)) {
        error = "Audio file '" + path + "' is not .wav, .ogg or .flac";
        return nullptr;
    }
    // Opened at its end so that tellg gives the size; seekg goes back to the start before the
    // read.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "Can't open audio file '" + path + "'";
        return nullptr;
    }
    // The size is checked before the file is read into memory.
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > kMaxClipFileBytes) {
        error = "Can't decode audio file '" + path + "': the file is larger than " +
                std::to_string(kMaxClipFileBytes >> 20) + " MB";
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    // Also fails when fewer than `size` bytes arrive. An empty file gets past this and is refused
    // by the decoder for its missing magic bytes.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "Can't read audio file '" + path + "'";
        return nullptr;
    }
    DecodedAudio decoded = DecodeAudio(bytes);
    if (!decoded.error.empty()) {
        error = "Can't decode audio file '" + path + "': " + decoded.error;
        return nullptr;
    }
    // The decoder lets through only one or two channels at 1000 to 384000 Hz, so FromSamples does
    // not refuse here and leave `error` unset.
    return FromSamples(file.stem().string(), decoded.sampleRate, decoded.channels, std::move(decoded.samples));
}

std::vector<std::shared_ptr<const AudioClip>> AudioClip::LoadFolder(const std::string& folder) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && IsClipFile(entry.path())) files.push_back(entry.path());
    }
    if (ec) {
        Log::Error("Can't read audio folder '", folder, "': ", ec.message());
        return clips;
    }
    // Directory order is unspecified, so the sort is what makes the result repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        if (auto clip = Load(file.string())) clips.push_back(std::move(clip));
    return clips;
}

// Clips by name from content/audio/<name>.wav, else .ogg, else .flac.
ORVEL_REGISTER_ASSET_KIND(AudioClip, "AudioClip",
                          [](const AssetRequest& request, std::string& error) -> std::shared_ptr<const AudioClip> {
                              std::error_code ec;
                              for (const char* ext : kClipExtensions) {
                                  std::string path = request.catalogue.ContentPath("audio/" + request.name + ext);
                                  // The first file that exists decides: a damaged .wav answers
                                  // with its error, and an .ogg of the same name is not tried.
                                  if (std::filesystem::is_regular_file(path, ec)) return AudioClip::Load(path, error);
                              }
                              error = "no file " + request.catalogue.ContentPath("audio/" + request.name) +
                                      ".wav, .ogg or .flac";
                              return nullptr;
                          });

bool FieldCodec<std::shared_ptr<const AudioClip>>::Read(const Json& j, std::shared_ptr<const AudioClip>& out,
                                                         FieldReader& r) {
    Asset<AudioClip> asset;
    if (!FieldCodec<Asset<AudioClip>>::Read(j, asset, r)) return false;
    // Reached only after a successful read, so a failed one leaves the caller's clip as it was.
    out = asset.Shared();
    return true;
}

}  // namespace Orvel
