/*
 * Answers requests for assets with shared, type-erased values. GetErased looks among the stored
 * entries first, then finds the loader for the type, checks the name and runs the loader. The
 * outcome of a load, good or bad, is stored under type and name. Loaders reach back into the
 * catalogue through the request, so one load can start another.
 */
#include "platform/data/AssetCatalogue.h"

#include <cstdlib>

namespace Orvel {

// The map is made on first use because registrations run during static initialisation, in no fixed
// order between source files.
std::map<std::type_index, AssetKinds::Kind>& AssetKinds::Kinds() {
    static std::map<std::type_index, Kind> kinds;
    return kinds;
}

const AssetKinds::Kind* AssetKinds::Find(std::type_index type) {
    auto& kinds = Kinds();
    auto it = kinds.find(type);
    return it == kinds.end() ? nullptr : &it->second;
}

AssetCatalogue::AssetCatalogue(World& world) : world_(world) {
    const char* env = std::getenv("ORVEL_CONTENT_DIR");
    root_ = env && *env ? env : "content";
}

AssetCatalogue::~AssetCatalogue() = default;

std::string AssetCatalogue::ContentPath(std::string_view relative) const {
    if (root_.empty()) return std::string(relative);
    std::string path = root_;
    // Roots "content" and "content/" both turn "a.wav" into "content/a.wav".
    if (path.back() != '/') path += '/';
    path += relative;
    return path;
}

namespace {
// Names are plain: no way out of the content folder.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // The test is <= so that a trailing slash is seen: "ui/" leaves an empty last part and is
    // refused, while "ui/icon" passes.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view part(name.data() + start, (slash == std::string::npos ? name.size() : slash) - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return name.find('\0') == std::string::npos;
}
}  // namespace

std::shared_ptr<const void> AssetCatalogue::GetErased(std::type_index type, const std::string& name,
                                                      std::string& error) {
    auto key = std::make_pair(type, name);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (it->second.loading) {
            error = "it refers to itself while loading";
            return nullptr;
        }
        error = it->second.error;
        return it->second.value;
    }
    const AssetKinds::Kind* kind = AssetKinds::Find(type);
    if (!kind) {
        // This failure is not stored, so the name can still load once the kind is registered.
        error = "no loader for this kind of asset";
        return nullptr;
    }
    if (!IsPlainName(name)) {
        error = "not a valid asset name";
        entries_[key] = Entry{nullptr, error};
        return nullptr;
    }
    // Marked before the loader runs, so a nested request for the same asset stops at the check
    // above instead of recursing.
    entries_[key].loading = true;
    std::string why;
    std::shared_ptr<const void> value;
    AssetRequest request{name, *this, world_};
    try {
        value = kind->load(request, why);
    } catch (const std::exception& e) {
        value = nullptr;
        why = e.what();
    }
    if (!value && why.empty()) why = "not found";
    Entry& entry = entries_[key];
    entry.loading = false;
    entry.value = value;
    entry.error = value ? std::string() : why;
    error = entry.error;
    return value;
}

}  // namespace Orvel
