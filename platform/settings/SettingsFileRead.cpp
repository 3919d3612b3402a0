/*
 * Loads a whole file into memory or reports one reason why not. The path is checked first, then
 * opened, and the open descriptor is checked again, because another process can swap the file in
 * between. The size limit is tested against the reported size and again while bytes arrive.
 * Failure paths after a successful open close the descriptor before they return.
 */
#include "platform/settings/SettingsFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Orvel {

namespace {

SettingsFileRead Refused(SettingsFileRead::Outcome outcome, std::string reason = {}) {
    SettingsFileRead r;
    r.outcome = outcome;
    r.reason = std::move(reason);
    return r;
}

// Read here means only that the mode is that of a regular file; no bytes have been read yet.
SettingsFileRead::Outcome KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return SettingsFileRead::Outcome::Folder;
    return S_ISREG(mode) ? SettingsFileRead::Outcome::Read : SettingsFileRead::Outcome::NotAFile;
}

}  // namespace

SettingsFileRead ReadSettingsFile(const std::filesystem::path& file) {
    using Outcome = SettingsFileRead::Outcome;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        // ENOTDIR arises when a parent in the path is not a folder, so nothing can exist there.
        if (errno == ENOENT || errno == ENOTDIR) return Refused(Outcome::Missing);
        return Refused(Outcome::Unreadable, std::strerror(errno));
    }
    if (Outcome kind = KindOf(st.st_mode); kind != Outcome::Read) return Refused(kind);

    // Non-blocking, so a pipe put in the file's place after the check above cannot hang the start.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return Refused(errno == ENOENT ? Outcome::Missing : Outcome::Unreadable, std::strerror(errno));
    // What was opened is what counts.
    if (::fstat(fd, &st) != 0) {
        // close may overwrite errno, so it is saved first.
        const int err = errno;
        ::close(fd);
        return Refused(Outcome::Unreadable, std::strerror(err));
    }
    if (Outcome kind = KindOf(st.st_mode); kind != Outcome::Read) {
        ::close(fd);
        return Refused(kind);
    }
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > SettingsFileRead::kMaxBytes) {
        ::close(fd);
        return Refused(Outcome::TooLarge);
    }

    SettingsFileRead r;
    r.outcome = Outcome::Read;
    r.text.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    // The size is read again from the file itself: it may grow while it is read, and the cap holds.
    char extra[4096];
    // A file reported as 100 bytes that grows to 150 fills text first, then sends 50 through
    // extra, whose append keeps text as long as got.
    while (true) {
        char* into = got < r.text.size() ? r.text.data() + got : extra;
        const size_t room = got < r.text.size() ? r.text.size() - got : sizeof(extra);
        ssize_t n = ::read(fd, into, room);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return Refused(Outcome::Unreadable, std::strerror(err));
        }
        if (n == 0) break;
        if (into == extra) r.text.append(extra, static_cast<size_t>(n));
        got += static_cast<size_t>(n);
        if (got > SettingsFileRead::kMaxBytes) {
            ::close(fd);
            return Refused(Outcome::TooLarge);
        }
    }
    ::close(fd);
    // If the file shrank from 100 bytes to 60, this cuts the 40 zero bytes that were never filled.
    r.text.resize(got);
    return r;
}

}  // namespace Orvel
