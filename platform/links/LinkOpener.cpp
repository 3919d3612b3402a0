/*
 * Checks an address against a set of refusals and passes an accepted one to the opener in place,
 * by default one that starts xdg-open as a child process. The children's ids are kept so that
 * finished ones can be collected later without blocking the caller.
 */
#include "platform/links/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "platform/log/Log.h"

extern char** environ;

namespace Orvel {

namespace {

constexpr size_t kMaxAddressLength = 2048;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::string Links::Refusal(std::string_view address) {
    if (address.empty()) return "it is empty";
    if (address.size() > kMaxAddressLength) return "it is longer than 2048 characters";
    if (address.front() == '-') return "it starts with '-'";
    for (unsigned char c : address)
        if (c < 0x20 || c == 0x7F) return "it contains a control character";
    bool web = (StartsWithNoCase(address, "https://") && address.size() > 8) ||
               (StartsWithNoCase(address, "http://") && address.size() > 7);
    if (!web) return "only http and https addresses are opened";
    return {};
}

Links::Links(World&) : opener_(std::make_unique<DesktopLinkOpener>()) {}

bool Links::Open(const std::string& address) {
    if (std::string why = Refusal(address); !why.empty()) {
        Log::Warning("Link not opened (", why, ")");
        return false;
    }
    return opener_ && opener_->Open(address);
}

DesktopLinkOpener::~DesktopLinkOpener() { Reap(); }

// waitpid with WNOHANG gives 0 while a child still runs, which keeps its id; a collected child or
// an error drops it. Uncollected children would stay behind as zombies.
void DesktopLinkOpener::Reap() {
    std::erase_if(running_, [](int pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

bool DesktopLinkOpener::Open(const std::string& address) {
    Reap();
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning("Link not opened: xdg-open could not be started");
        return false;
    }
    // Success means the process started; its later exit status is not looked at.
    running_.push_back(pid);
    return true;
}

}  // namespace Orvel
