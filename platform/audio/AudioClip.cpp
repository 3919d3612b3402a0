#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/AudioClipField.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/log/Log.h"

namespace Orvel {
namespace {

std::atomic<uint64_t> g_nextSerial{1};

std::string LowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)),
      serial_(g_nextSerial.fetch_add(1)) {}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<int16_t> samples) {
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
    std::string ext = LowerExtension(file);
    if (ext != ".wav" && ext != ".ogg") {
        error = "Audio file '" + path + "' is neither .wav nor .ogg";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "Can't open audio file '" + path + "'";
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DecodedAudio decoded = ext == ".wav" ? DecodeWav(bytes) : DecodeOgg(bytes);
    if (!decoded.error.empty()) {
        error = "Can't decode audio file '" + path + "': " + decoded.error;
        return nullptr;
    }
    return FromSamples(file.stem().string(), decoded.sampleRate, decoded.channels, std::move(decoded.samples));
}

std::vector<std::shared_ptr<const AudioClip>> AudioClip::LoadFolder(const std::string& folder) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string ext = LowerExtension(entry.path());
        if (entry.is_regular_file() && (ext == ".wav" || ext == ".ogg")) files.push_back(entry.path());
    }
    if (ec) {
        Log::Error("Can't read audio folder '", folder, "': ", ec.message());
        return clips;
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        if (auto clip = Load(file.string())) clips.push_back(std::move(clip));
    return clips;
}

// Clips by name from content/audio/<name>.wav, else .ogg.
ORVEL_REGISTER_ASSET_KIND(AudioClip, "AudioClip",
                          [](const AssetRequest& request, std::string& error) -> std::shared_ptr<const AudioClip> {
                              std::error_code ec;
                              for (const char* ext : {".wav", ".ogg"}) {
                                  std::string path = request.catalogue.ContentPath("audio/" + request.name + ext);
                                  if (std::filesystem::is_regular_file(path, ec)) return AudioClip::Load(path, error);
                              }
                              error = "no file " + request.catalogue.ContentPath("audio/" + request.name) + ".wav or .ogg";
                              return nullptr;
                          });

bool FieldCodec<std::shared_ptr<const AudioClip>>::Read(const Json& j, std::shared_ptr<const AudioClip>& out,
                                                         FieldReader& r) {
    Asset<AudioClip> asset;
    if (!FieldCodec<Asset<AudioClip>>::Read(j, asset, r)) return false;
    out = asset.Shared();
    return true;
}

}  // namespace Orvel
