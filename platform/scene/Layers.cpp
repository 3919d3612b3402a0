/*
 * Looks up and changes layer names in a table held by a service of the running world. Reads go
 * through Names, which falls back to a fixed default table, while SetName and ResetNames change
 * only the world's own table.
 */
#include "platform/scene/Layers.h"

#include <array>

#include "platform/log/Log.h"
#include "platform/services/Services.h"

namespace Orvel {
namespace {

using NameTable = std::array<std::string, Layers::kCount>;

NameTable DefaultNames() {
    NameTable names;
    names[0] = "Default";
    names[8] = "Ground";
    return names;
}

// The names a world's project gives its layers.
struct LayerNames : Service {
    NameTable names = DefaultNames();
};

// Without a running world the defaults answer.
const NameTable& Names() {
    static const NameTable defaults = DefaultNames();
    const LayerNames* own = RunningService<LayerNames>();
    return own ? own->names : defaults;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so an empty name would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    const auto& names = Names();
    // If two layers share a name, the lower number wins.
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

// The result refers into the table itself, so a later SetName for that layer changes what the
// caller sees.
const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= kCount) return empty;
    return Names()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return;
    LayerNames* own = RunningService<LayerNames>();
    if (!own) {
        Log::Error("Layer ", layer, " cannot be named '", name, "': no world is running");
        return;
    }
    own->names[static_cast<size_t>(layer)] = std::move(name);
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    // An unknown name gives -1, for which MaskOf returns 0. With the default names, "Default" and
    // "Ground" give 1 | 256 = 257.
    for (std::string_view name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

void Layers::ResetNames() {
    if (LayerNames* own = RunningService<LayerNames>()) own->names = DefaultNames();
}

}  // namespace Orvel
