#pragma once
#include <filesystem>
#include <string>

namespace Orvel::App {

// Why a file could not be written into `folder` later in the run, or empty when it can: makes the
// folder (and those above it) now, and tries a file there, so that the answer holds for this user
// whatever the permission bits say (root passes them; /proc takes no files even from root).
std::string FolderWriteProblem(const std::filesystem::path& folder);

}  // namespace Orvel::App
