/*
 * Keeps one world's sound events and buses, and carries bus volume changes to the emitters that
 * are sounding. Lookups first go through EnsureLoaded, which reads the event folder once; each
 * file's text goes through ParseSoundEvent, its bus is made, and the description joins events_. An
 * emitter enters playing_ through Listen when it starts, and its listed_ flag says that it is
 * there. At frame end the fades advance, and playing emitters on or under a changed bus apply
 * their settings again.
 */
#include "platform/audio/SoundEventBank.h"

#include <algorithm>
#include <filesystem>

#include "platform/animation/DataText.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/audio/SoundEventEmitter.h"
#include "platform/audio/SoundEventFile.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/log/Log.h"

namespace Orvel {
namespace {

constexpr size_t kMaxEventFiles = 1024;
constexpr uintmax_t kMaxEventFileBytes = 1 << 20;

}  // namespace

SoundEventBank::SoundEventBank(World& world) : world_(world) {
    playing_.reserve(16);
    // Before the audio engine's own end of frame, which renders the mix with what is set here.
    hook_ = world_.AddHook(FrameStage::FrameEnd, -10, [this](float) { OnFrameEnd(); });
}

// The hook's lambda holds this, so it must not outlive the bank.
SoundEventBank::~SoundEventBank() { world_.RemoveHook(hook_); }

// Keys carry a prefix such as "event:" or "bus:", so an event and a bus of the same name each get
// their warning. They are kept for the bank's life, so build them from names, not from changing
// values.
void SoundEventBank::WarnOnce(std::string_view key, std::string_view text) {
    if (warned_.find(key) != warned_.end()) return;
    warned_.emplace(key);
    Log::Warning(text);
}

void SoundEventBank::EnsureLoaded() {
    if (loaded_) return;
    // Set whether or not the folder can be read, so a missing folder is not tried again at each
    // lookup.
    loaded_ = true;
    LoadFolder();
}

void SoundEventBank::LoadFolder() {
    AssetCatalogue& catalogue = world_.GetModule<AssetCatalogue>();
    const std::filesystem::path folder = catalogue.ContentPath("audio/events");
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Sorted, so the same folder loads the same way on every system.
    std::sort(files.begin(), files.end());
    // The cut comes after the sort, so which 1024 files stay depends on their names and not on the
    // order the system lists them in.
    if (files.size() > kMaxEventFiles) {
        Log::Error("Sound events: ", folder.string(), " holds more than ", kMaxEventFiles, " events; the rest are left out");
        files.resize(kMaxEventFiles);
    }
    for (const auto& path : files) {
        std::string error;
        std::string text;
        // When the size can't be read, file_size gives the largest uintmax_t, so such a file is
        // skipped here too.
        if (std::filesystem::file_size(path, ec) > kMaxEventFileBytes) {
            Log::Error(path.string(), ": an event file is at most 1 MB");
            continue;
        }
        if (!ReadDataFile(path.string(), text, error)) {
            Log::Error("Sound events: ", error);
            continue;
        }
        // The event's name is the file's without its extension: TrainEngine.json becomes
        // "TrainEngine". AddFromText has logged any failure already.
        if (!AddFromText(text, path.stem().string(), nullptr)) continue;
    }
}

bool SoundEventBank::AddFromText(std::string_view text, const std::string& name, std::string* error) {
    loaded_ = true;  // an event put in by hand does not stop the folder from being read first
    AssetCatalogue& catalogue = world_.GetModule<AssetCatalogue>();
    const std::string file = catalogue.ContentPath("audio/events/" + name + ".json");
    SoundClipResolver clips = [&](const std::string& clip, std::string& why) -> std::shared_ptr<const AudioClip> {
        Asset<AudioClip> asset = catalogue.Get<AudioClip>(clip, &why);
        return asset ? asset.Shared() : nullptr;
    };
    std::string why;
    SoundEventDescriptionPtr event = ParseSoundEvent(text, file, name, clips, why);
    if (!event) {
        Log::Error(why);
        if (error) *error = why;
        return false;
    }
    // The bus must exist before an emitter finds the event, because SetEvent looks it up without
    // making it.
    buses_.Add(event->bus);
    // Only the bank's pointer is replaced. An emitter holding the old description goes on with it
    // until its next SetEvent, so its parameter indexes stay right.
    for (auto& e : events_)
        if (e->name == name) {
            e = std::move(event);
            return true;
        }
    events_.push_back(std::move(event));
    return true;
}

SoundEventDescriptionPtr SoundEventBank::FindQuietly(std::string_view name) {
    EnsureLoaded();
    for (const auto& e : events_)
        if (e->name == name) return e;
    return nullptr;
}

SoundEventDescriptionPtr SoundEventBank::Find(std::string_view name) {
    if (SoundEventDescriptionPtr e = FindQuietly(name)) return e;
    std::string key = "event:" + std::string(name);
    WarnOnce(key, "Sound events: no event '" + std::string(name) + "' (looked for " +
                      world_.GetModule<AssetCatalogue>().ContentPath("audio/events/" + std::string(name) + ".json") +
                      ")");
    return nullptr;
}

SoundBuses& SoundEventBank::Buses() {
    EnsureLoaded();
    return buses_;
}

SoundBusId SoundEventBank::FindBus(std::string_view path) {
    EnsureLoaded();
    SoundBusId bus = buses_.Find(path);
    if (bus == kNoSoundBus)
        WarnOnce("bus:" + std::string(path), "Sound events: no bus '" + std::string(path) + "'");
    return bus;
}

SoundBusId SoundEventBank::AddBus(std::string_view path) {
    EnsureLoaded();
    SoundBusId bus = buses_.Add(path);
    if (bus == kNoSoundBus)
        WarnOnce("bus:" + std::string(path), "Sound events: '" + std::string(path) + "' is no bus path (\"bus:/name\")");
    return bus;
}

float SoundEventBank::BusVolume(std::string_view path) {
    SoundBusId bus = FindBus(path);
    return bus == kNoSoundBus ? 0.0f : buses_.Volume(bus);
}

void SoundEventBank::SetBusVolume(std::string_view path, float volume) {
    // The master's id is 0, so the test must be against kNoSoundBus; a plain truth test would
    // leave the master out.
    if (SoundBusId bus = FindBus(path); bus != kNoSoundBus) buses_.SetVolume(bus, volume);
}

void SoundEventBank::FadeBus(std::string_view path, float target, float seconds) {
    if (SoundBusId bus = FindBus(path); bus != kNoSoundBus) buses_.FadeTo(bus, target, seconds);
}

bool SoundEventBank::IsBusFading(std::string_view path) {
    SoundBusId bus = FindBus(path);
    return bus != kNoSoundBus && buses_.IsFading(bus);
}

// Called on each Play that starts a voice; listed_ keeps it to one entry per emitter. When the
// list is full, entries whose emitter is gone are dropped before it grows: with 16 of 16 used and
// 3 gone, 13 stay and the new one needs no allocation. Emitters that merely stopped are left for
// OnFrameEnd.
void SoundEventBank::Listen(SoundEventEmitter& emitter) {
    if (emitter.listed_) return;
    if (playing_.size() == playing_.capacity())
        playing_.erase(std::remove_if(playing_.begin(), playing_.end(), [](const auto& r) { return !r; }),
                       playing_.end());
    emitter.listed_ = true;
    playing_.push_back(Ref<SoundEventEmitter>(&emitter));
}

void SoundEventBank::OnFrameEnd() {
    if (!loaded_) return;
    buses_.Advance(world_.GetTime().unscaledDeltaTime);
    const std::vector<SoundBusId>& changed = buses_.TakeChanged();
    if (changed.empty()) return;
    AudioEngine* engine = &world_.GetModule<AudioEngine>();
    if (AudioRecord* record = engine->Record())
        for (SoundBusId bus : changed)
            record->AddNote(SoundEventNote{SoundEventNoteKind::Bus, {}, {}, buses_.Path(bus), buses_.Volume(bus), 1, 1,
                                           1, engine->Clock()});
    // Each listed emitter once: Apply calls only the backend, so the list cannot change under the walk.
    size_t kept = 0;
    // Compacts the list in place: kept never passes i, so no entry is overwritten before it is
    // read. A stopped emitter loses its entry and its flag together, so its next Play lists it
    // again.
    for (size_t i = 0; i < playing_.size(); ++i) {
        SoundEventEmitter* emitter = playing_[i].Get();
        if (!emitter) continue;
        if (!emitter->IsPlaying()) {
            emitter->listed_ = false;
            continue;
        }
        // A change on "bus:/train" also reaches an emitter on "bus:/train/engine". One Apply takes
        // in all the changed buses, hence the break.
        for (SoundBusId bus : changed)
            if (buses_.IsUnder(emitter->bus_, bus)) {
                emitter->Apply();
                break;
            }
        playing_[kept++] = playing_[i];
    }
    playing_.resize(kept);
}

}  // namespace Orvel
