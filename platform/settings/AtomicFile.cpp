#include "platform/settings/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace Orvel {

namespace {

std::string Reason(const char* step, const std::filesystem::path& path, int err) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(err);
}

bool WriteAll(int fd, std::string_view content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be opened or synced only loses that.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The temporary file is always made new. In a folder others can write to, whatever already
// has its name (a link planted to point at another file, a pipe) must never be written through:
// it is unlinked (which removes a link, not its target) and the name is made afresh, once.
int CreateFresh(const std::filesystem::path& temp) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), kFlags, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return -1;
    return ::open(temp.c_str(), kFlags, 0644);
}

}  // namespace

std::optional<std::string> FolderWriteProblem(const std::filesystem::path& file) {
    // The writer makes missing folders, so what counts is the nearest one that is there.
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code ec;
    while (true) {
        const std::filesystem::file_status status = std::filesystem::status(folder, ec);
        if (status.type() != std::filesystem::file_type::not_found) {
            if (ec) return folder.string() + ": " + ec.message();
            break;
        }
        std::filesystem::path up = folder.parent_path().empty() ? "." : folder.parent_path();
        if (up == folder) return folder.string() + ": not found";
        folder = std::move(up);
    }
    if (!std::filesystem::is_directory(folder, ec)) return folder.string() + ": not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return Reason("cannot write in", folder, errno);
    return std::nullopt;
}

std::filesystem::path AtomicTempPath(const std::filesystem::path& file, long processId) {
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(processId);
    return temp;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::string& error) {
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            error = "cannot make folder " + folder.string() + ": " + ec.message();
            return false;
        }
    }

    // One temporary name per process, so two processes writing the same file never share one.
    const std::filesystem::path temp = AtomicTempPath(file, static_cast<long>(::getpid()));
    int fd = CreateFresh(temp);
    if (fd < 0) {
        error = Reason("cannot create", temp, errno);
        return false;
    }
    if (!WriteAll(fd, content)) {
        error = Reason("cannot write", temp, errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // The data must be on the disk before the rename makes it the file, or a power cut could
    // leave the new name pointing at an empty file.
    if (::fsync(fd) != 0) {
        error = Reason("cannot flush", temp, errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = Reason("cannot close", temp, errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = Reason("cannot replace", file, errno);
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

void RemoveAbandonedTempFiles(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        long pid = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        auto [stop, err] = std::from_chars(first, last, pid);
        if (err != std::errc() || stop != last || pid <= 0 || pid == static_cast<long>(::getpid())) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // its writer may still run
        std::error_code ignored;
        std::filesystem::remove(it->path(), ignored);
    }
}

}  // namespace Orvel
