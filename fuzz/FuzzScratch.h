#pragma once
// A folder of this fuzzing process for the readers that take a path: each input is written to a
// file there and read back as the program would read it. On /dev/shm where there is one, so an
// input costs no disk write.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/Log.h"

namespace Orvel::Fuzz {

class Scratch {
public:
    static Scratch& Get() {
        static Scratch scratch;
        return scratch;
    }

    const std::filesystem::path& Folder() const { return folder_; }

    // Replaces the named file's content with the input and returns its path.
    std::filesystem::path Write(const std::string& name, const uint8_t* data, size_t size) const {
        const std::filesystem::path file = folder_ / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return file;
    }

    // Removes everything a run left in the folder (settings keep damaged files aside, for instance).
    void Clear() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }

private:
    Scratch() {
        Log::SetConsoleEnabled(false);
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        folder_ = base / ("orvel-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    std::filesystem::path folder_;
};

}  // namespace Orvel::Fuzz
