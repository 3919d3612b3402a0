#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace Orvel {

// The bytes of a settings file, read with every check an outside file needs before a parser
// sees it: only a regular file is read (a folder or a pipe given as the file would block or
// mislead), its size is capped, and system errors come back as a reason instead of an exception.
struct SettingsFileRead {
    enum class Outcome {
        Read,        // text holds the whole file
        Missing,     // nothing at the path
        Folder,      // the path names a folder
        NotAFile,    // a device, pipe or socket
        TooLarge,    // over kMaxBytes; nothing was read
        Unreadable,  // the system refused or failed; reason says why
    };
    // A settings file holds a few dozen short values; anything this large is not ours, and
    // reading it whole would cost a parse of many times its size.
    static constexpr std::size_t kMaxBytes = 1u << 20;

    Outcome outcome = Outcome::Missing;
    std::string text;
    std::string reason;
};

SettingsFileRead ReadSettingsFile(const std::filesystem::path& file);

}  // namespace Orvel
