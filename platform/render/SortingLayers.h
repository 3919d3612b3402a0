#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

// The named sorting layers in drawing order, back to front. "Default" is always present.
class SortingLayers {
public:
    static constexpr const char* kDefault = "Default";

    SortingLayers() : names_{kDefault} {}

    // Replaces the list; "Default" is put first when the list lacks it. Duplicates are dropped.
    void Set(const std::vector<std::string>& names);
    const std::vector<std::string>& Names() const { return names_; }
    // Position in drawing order, or -1 for an unknown name.
    int IndexOf(std::string_view name) const;
    int DefaultIndex() const { return defaultIndex_; }
    // Changes whenever the list changes, so cached look-ups know to look again.
    uint32_t Version() const { return version_; }

private:
    std::vector<std::string> names_;
    int defaultIndex_ = 0;
    uint32_t version_ = 1;
};

// A sorting layer named by a component, resolved against the list once per change of either.
// An unknown name draws on "Default" and is reported once.
class SortingLayerCache {
public:
    int Resolve(const std::string& name, const SortingLayers& layers, const char* component, const std::string& object);

private:
    std::string resolvedName_;
    uint32_t resolvedVersion_ = 0;
    int index_ = 0;
};

}  // namespace Orvel
