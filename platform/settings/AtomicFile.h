#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Orvel {

// Replaces a file's content so that a crash or kill at any moment leaves either the old file or
// the new one: the bytes go to a temporary file in the same folder, are flushed to the disk, and
// the temporary file is renamed over the target. Missing folders are made. The temporary file
// is always created new, never opened through whatever already has its name.
// Returns false and fills error (the failing step and the system's reason) when it could not.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::string& error);

// Why files could not be written at this path (the nearest existing folder is not a folder, or
// may not be written in), or nothing when a write may succeed.
std::optional<std::string> FolderWriteProblem(const std::filesystem::path& file);

// The temporary file a writer in the process with this id uses for the given target.
std::filesystem::path AtomicTempPath(const std::filesystem::path& file, long processId);

// Removes the temporary files that writers killed before their rename left beside the file.
// Only files of processes that no longer run are touched.
void RemoveAbandonedTempFiles(const std::filesystem::path& file);

}  // namespace Orvel
