#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Orvel {

// The stored settings: floats, ints and strings by key, kept in one JSON file in the user's
// config folder. Every change is written to the file at once, atomically, so a crash or a kill
// leaves the previous file or the new one. A missing or damaged file gives the defaults with one
// warning, and the next change replaces it; a damaged file is first kept beside it as
// settings.json.damaged, so what a person can still read from it is not lost.
class Settings {
public:
    // What the store found when it read its file that the person running the program should hear
    // of, once, at start. Each is logged as a warning when it is found, except that the settings
    // will not last (IsAFolder, FolderNotWritable): the program says that at start.
    struct Notice {
        enum class Kind {
            NoFileYet,           // defaults; the first change makes the file
            Damaged,             // defaults for what could not be used; kept aside at the first change
            TooLarge,            // refused unread; kept aside at the first change
            IsAFolder,           // the path given as the file names a folder
            NotAFile,            // a device, pipe or socket
            Unreadable,          // the system refused to read it
            FolderNotWritable,   // changes hold only for this run
        };
        Kind kind;
        std::string text;
    };

    // Reads the file at once.
    explicit Settings(std::filesystem::path file);
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // $XDG_CONFIG_HOME/orvel/settings.json, else ~/.config/orvel/settings.json.
    static std::filesystem::path DefaultPath();
    // The running world's store: the file given to UseFile, else the default file. Each world
    // has its own; with no world running this throws std::logic_error.
    static Settings& Main();
    // Points the running world's store at another file (the program's option, tests) and reads it.
    static Settings& UseFile(std::filesystem::path file);

    const std::filesystem::path& Path() const { return path_; }
    // Where a damaged file is kept when the first change replaces it.
    std::filesystem::path DamagedPath() const;
    // What the last read of the file found (empty when the file was read whole and writes may succeed).
    const std::vector<Notice>& Notices() const { return notices_; }

    bool HasKey(std::string_view key) const;
    // A key that is missing, or holds another kind of value, reads as the default.
    // An int reads as a float too; a float never reads as an int.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Each returns whether the file was written; a failed write is logged and the value is still
    // held for this run.
    bool SetFloat(std::string_view key, float value);
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Writes every value to the file (what each change does by itself).
    bool Save();
    // Reads the file again, dropping what is held.
    void Reload();

private:
    using Value = std::variant<int, float, std::string>;

    bool Set(std::string_view key, Value value);
    void Read(const std::string& text);
    void Notify(Notice::Kind kind, std::string text);
    void KeepDamagedFileAside();
    template <class T>
    const T* Find(std::string_view key, const char* kind) const;

    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    std::vector<Notice> notices_;
    // The file on the disk is damaged and not yet kept aside.
    bool damagedOnDisk_ = false;
    // A failed write is logged once until a write succeeds again: a store that cannot write is
    // told at start, and every change of a run would repeat it.
    bool writeFailureLogged_ = false;
    // The path names something a file must not replace (a folder, a device).
    bool neverWrite_ = false;
    // Keys already warned about holding the wrong kind, so a value read each frame warns once.
    mutable std::set<std::string, std::less<>> wrongKindWarned_;
};

}  // namespace Orvel
