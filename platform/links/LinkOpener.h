#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/world/World.h"

namespace Orvel {

// Where an accepted address goes: the desktop's opener, or a recorder in tests.
class ILinkOpener {
public:
    virtual ~ILinkOpener() = default;
    // True when the address was handed over.
    virtual bool Open(const std::string& address) = 0;
};

// Starts xdg-open with the address as its one argument (an argument vector, never a shell) and
// does not wait for it; finished openers are collected on the next call and at the end.
class DesktopLinkOpener final : public ILinkOpener {
public:
    ~DesktopLinkOpener() override;
    bool Open(const std::string& address) override;

private:
    void Reap();
    std::vector<int> running_;
};

// Keeps the addresses it is given (tests).
class RecordingLinkOpener final : public ILinkOpener {
public:
    bool Open(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
    std::vector<std::string> opened;
};

// Opens web addresses in the user's browser. Only http and https addresses pass; anything else
// (other schemes, control characters, a leading '-') is refused with a warning.
class Links : public WorldModule {
public:
    explicit Links(World& world);
    static Links& Of(World& world) { return world.GetModule<Links>(); }

    // False when the address is refused or the opener fails.
    bool Open(const std::string& address);
    // Replaces the opener (tests put a recorder in) and returns it.
    template <class T>
    T& UseOpener(std::unique_ptr<T> opener) {
        T& ref = *opener;
        opener_ = std::move(opener);
        return ref;
    }
    // Why an address is refused, or empty when it may be opened.
    static std::string Refusal(std::string_view address);

private:
    std::unique_ptr<ILinkOpener> opener_;
};

}  // namespace Orvel
