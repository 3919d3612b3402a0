/*
 * Holds int, float and string values in memory and mirrors them to a JSON file. Construction goes
 * through Reload, which fills the map and gathers notices about what went wrong; the getters then
 * answer from memory alone. A change edits the map first and then calls Save, which rewrites the
 * whole file, so memory can be ahead of the disk when a write fails. What Reload learned about the
 * path decides whether Save may write and whether the old file is moved aside first.
 */
#include "platform/settings/Settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/settings/AtomicFile.h"
#include "platform/settings/SettingsFileRead.h"

namespace Orvel {

namespace {

// The store of one world.
struct MainSettings : Service {
    std::unique_ptr<Settings> store;
};

// Hands out the pointer itself, not the store, so that Main can fill it when empty and UseFile can
// replace it.
std::unique_ptr<Settings>& MainStore() {
    MainSettings* own = RunningService<MainSettings>();
    if (!own) throw std::logic_error("The settings store is kept by the running world, and no world is running");
    return own->store;
}

// An empty HOME counts as unset, and the password entry of the real user id comes next. With
// neither, the result is the current folder.
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return ".";
}

}  // namespace

Settings::Settings(std::filesystem::path file) : path_(std::move(file)) { Reload(); }

std::filesystem::path Settings::DefaultPath() {
    std::filesystem::path base;
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        base = HomeFolder() / ".config";
    }
    return base / "orvel" / "settings.json";
}

Settings& Settings::Main() {
    auto& store = MainStore();
    if (!store) store = std::make_unique<Settings>(DefaultPath());
    return *store;
}

// The new store is read before the old one is destroyed. References obtained earlier from Main or
// UseFile dangle from then on, so fetch the store again after this call.
Settings& Settings::UseFile(std::filesystem::path file) {
    MainStore() = std::make_unique<Settings>(std::move(file));
    return *MainStore();
}

std::filesystem::path Settings::DamagedPath() const {
    std::filesystem::path damaged = path_;
    damaged += ".damaged";
    return damaged;
}

void Settings::Notify(Notice::Kind kind, std::string text) {
    // Where the settings will not last is the program's to say at start, once, in its words.
    if (kind != Notice::Kind::IsAFolder && kind != Notice::Kind::FolderNotWritable) Log::Warning(text);
    notices_.push_back({kind, std::move(text)});
}

void Settings::Reload() {
    values_.clear();
    wrongKindWarned_.clear();
    notices_.clear();
    damagedOnDisk_ = false;
    writeFailureLogged_ = false;
    neverWrite_ = false;

    using Outcome = SettingsFileRead::Outcome;
    const SettingsFileRead file = ReadSettingsFile(path_);
    const std::string where = path_.string();
    switch (file.outcome) {
        case Outcome::Read: Read(file.text); break;
        case Outcome::Missing: Notify(Notice::Kind::NoFileYet, "No settings file yet, using defaults: " + where); break;
        case Outcome::TooLarge:
            // Marks the file for moving aside, since the next Save would otherwise overwrite
            // content that was not even parsed.
            damagedOnDisk_ = true;
            Notify(Notice::Kind::TooLarge, "Settings file is too large (over " +
                                               std::to_string(SettingsFileRead::kMaxBytes / 1024) +
                                               " KiB), not read, using defaults: " + where);
            break;
        // Renaming over a folder fails, and over a device (say /dev/null, given to keep nothing) would
        // replace the device: neither is ever written.
        case Outcome::Folder:
            neverWrite_ = true;
            Notify(Notice::Kind::IsAFolder,
                   "Settings file is a folder, using defaults; changes last only for this run: " + where);
            return;
        case Outcome::NotAFile:
            neverWrite_ = true;
            Notify(Notice::Kind::NotAFile,
                   "Settings file is not a regular file, using defaults; changes last only for this run: " + where);
            return;
        case Outcome::Unreadable:
            Notify(Notice::Kind::Unreadable, "Settings file cannot be read (" + file.reason + "), using defaults: " + where);
            break;
    }
    // Reached for every outcome but a folder or a non-regular file, so one read can leave two
    // notices: a missing file in a read-only folder can give NoFileYet and then FolderNotWritable.
    if (std::optional<std::string> problem = FolderWriteProblem(path_))
        Notify(Notice::Kind::FolderNotWritable,
               "Settings cannot be saved, changes last only for this run (" + *problem + "): " + where);
}

void Settings::Read(const std::string& text) {
    nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a parse failure comes back as a discarded value. An array or a bare
    // number parses well but has no keys, so it counts as damage too.
    if (root.is_discarded() || !root.is_object()) {
        damagedOnDisk_ = true;
        Notify(Notice::Kind::Damaged, std::string("Settings file is damaged (") +
                                          (root.is_discarded() ? "not valid JSON" : "not a JSON object") +
                                          "), using defaults: " + path_.string());
        return;
    }

    std::string dropped;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const nlohmann::json& v = it.value();
        // An integer outside the range falls out of this chain to the dropped list instead of
        // being cut: 2147483647 is kept, 3000000000 is dropped.
        if (v.is_number_integer()) {
            // Unsigned and signed integers both arrive here; only those an int holds are kept.
            if (v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                       : (v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX)) {
                values_.emplace(it.key(), static_cast<int>(v.get<int64_t>()));
                continue;
            }
        } else if (v.is_number_float()) {
            double d = v.get<double>();
            // 1e39 is a finite double but exceeds the largest float, about 3.4e38, so it is
            // dropped; casting it would be undefined.
            if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())) {
                values_.emplace(it.key(), static_cast<float>(d));
                continue;
            }
        } else if (v.is_string()) {
            values_.emplace(it.key(), v.get<std::string>());
            continue;
        }
        if (!dropped.empty()) dropped += ", ";
        dropped += it.key();
    }
    if (!dropped.empty()) {
        // Dropped keys are absent from values_, so the next Save leaves them out of the file; the
        // flag has the old file moved aside before that.
        damagedOnDisk_ = true;
        Notify(Notice::Kind::Damaged, "Settings file is damaged (values of the wrong type: " + dropped +
                                          "), using defaults for them: " + path_.string());
    }
}

// The damaged file is moved, not copied: one rename, and whatever a person can still read from it
// survives the write that replaces it. An older kept file gives way to the newer damage.
void Settings::KeepDamagedFileAside() {
    if (!damagedOnDisk_) return;
    // Cleared before the rename, so it is tried once per read. A second rename would move the
    // newly written file over the damaged one kept earlier.
    damagedOnDisk_ = false;
    // ENOENT means the file has gone since it was read, which leaves nothing to keep.
    if (::rename(path_.c_str(), DamagedPath().c_str()) != 0 && errno != ENOENT)
        Log::Warning("Damaged settings file cannot be kept aside (", std::strerror(errno), "): ", path_.string());
}

bool Settings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Returns a pointer into values_, which the getters copy from at once, because a later change may
// overwrite or erase the entry.
template <class T>
const T* Settings::Find(std::string_view key, const char* kind) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (const T* v = std::get_if<T>(&it->second)) return v;
    // insert reports true only when the key is new to the set, which limits the warning to one
    // until the key is forgotten again, for example by Reload.
    if (wrongKindWarned_.insert(std::string(key)).second)
        Log::Warning("Setting '", key, "' is not ", kind, ", using the default");
    return nullptr;
}

float Settings::GetFloat(std::string_view key, float defaultValue) const {
    // Ints are looked for first because Find<float> would treat a stored int as the wrong kind and
    // warn. A stored 3 gives 3.0f.
    auto it = values_.find(key);
    if (it != values_.end())
        if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    const float* v = Find<float>(key, "a float");
    return v ? *v : defaultValue;
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
    const int* v = Find<int>(key, "an int");
    return v ? *v : defaultValue;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = Find<std::string>(key, "a string");
    return v ? *v : std::string(defaultValue);
}

bool Settings::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
        if (auto warned = wrongKindWarned_.find(key); warned != wrongKindWarned_.end()) wrongKindWarned_.erase(warned);
    }
    return Save();
}

bool Settings::SetFloat(std::string_view key, float value) {
    // JSON has no form for these; storing one would damage the file.
    if (!std::isfinite(value)) {
        Log::Warning("Setting '", key, "' refused: ", value, " is not a finite number");
        return false;
    }
    return Set(key, value);
}

bool Settings::SetInt(std::string_view key, int value) { return Set(key, value); }

bool Settings::SetString(std::string_view key, std::string_view value) { return Set(key, std::string(value)); }

bool Settings::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Nothing changes for a missing key, so the file is not rewritten and the call still returns
    // true.
    if (it == values_.end()) return true;
    values_.erase(it);
    return Save();
}

bool Settings::DeleteAll() {
    values_.clear();
    wrongKindWarned_.clear();
    return Save();
}

bool Settings::Save() {
    nlohmann::json root = nlohmann::json::object();
    for (const auto& entry : values_) {
        const std::string& key = entry.first;
        // visit passes the held value on with its own type, so 2.0f is written as 2.0 and reads
        // back as a float, not an int.
        std::visit([&](const auto& v) { root[key] = v; }, entry.second);
    }
    // Text that is not valid UTF-8 is written with replacement characters rather than refused.
    std::string text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    if (neverWrite_) return false;
    // Has to come before the write: afterwards the path would hold the new file, and that is what
    // would be moved aside.
    KeepDamagedFileAside();
    std::string error;
    if (WriteFileAtomically(path_, text, error)) {
        RemoveAbandonedTempFiles(path_);
        writeFailureLogged_ = false;
        return true;
    }
    // On a full disk ten changes in a row give one error line; a successful write in between lets
    // the next failure be logged again.
    if (!writeFailureLogged_) Log::Error("Failed to write settings: ", error);
    writeFailureLogged_ = true;
    return false;
}

}  // namespace Orvel
