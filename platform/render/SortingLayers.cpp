/*
 * Keeps the layer names in drawing order and turns a name into its position. Setting the list
 * raises a version number. The cache compares that number and the name with those of its last
 * look-up, and searches again only when one of them differs.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace Orvel {

void SortingLayers::Set(const std::vector<std::string>& names) {
    names_.clear();
    for (const auto& n : names)
        if (!n.empty() && std::find(names_.begin(), names_.end(), n) == names_.end()) names_.push_back(n);
    // {"Back", "Front"} becomes Default, Back, Front with default index 0, while {"Back",
    // "Default"} keeps its order and gives index 1.
    if (std::find(names_.begin(), names_.end(), kDefault) == names_.end()) names_.insert(names_.begin(), kDefault);
    defaultIndex_ = IndexOf(kDefault);
    ++version_;
}

int SortingLayers::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

int SortingLayerCache::Resolve(const std::string& name, const SortingLayers& layers, const char* component,
                               const std::string& object) {
    if (resolvedVersion_ == layers.Version() && resolvedName_ == name) return index_;
    // Stored before the outcome is known, so an unknown name does not warn again on the next call.
    resolvedName_ = name;
    resolvedVersion_ = layers.Version();
    index_ = name.empty() ? layers.DefaultIndex() : layers.IndexOf(name);  // empty means Default
    if (index_ < 0) {
        Log::Warning("Unknown sorting layer '", name, "' on ", component, " of '", object, "'; drawing on Default");
        index_ = layers.DefaultIndex();
    }
    return index_;
}

}  // namespace Orvel
