/*
 * Tests a folder by doing the real work: it makes the folder, then creates and removes an empty
 * probe file, and words the first failure as the reason.
 */
#include "app/WritableFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Orvel::App {

namespace fs = std::filesystem;

std::string FolderWriteProblem(const fs::path& given) {
    const fs::path folder = given.empty() ? fs::path(".") : given;
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) return "it is not a folder";
    fs::create_directories(folder, ec);
    if (ec) return "it cannot be made (" + ec.message() + ")";
    const fs::path probe = folder / (".orvel-write-check-" + std::to_string(::getpid()));
    // O_EXCL refuses a name that already exists, so the unlink below removes only a file made
    // here.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return std::string("it cannot be written (") + std::strerror(errno) + ")";
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

}  // namespace Orvel::App
