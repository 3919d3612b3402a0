#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Orvel {

// A set of layers 0..31, one bit per layer.
using LayerMask = uint32_t;

// Layer numbers and the project's names for them, kept per world (the running world's names
// answer). Layer 0 is "Default"; layer 8, where the surfaces physics objects land on lie, is
// "Ground" unless the project names it otherwise.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr LayerMask kAll = 0xFFFFFFFFu;
    static constexpr LayerMask kNone = 0u;

    static constexpr LayerMask MaskOf(int layer) {
        return layer >= 0 && layer < kCount ? (1u << layer) : 0u;
    }
    static constexpr bool Contains(LayerMask mask, int layer) { return (mask & MaskOf(layer)) != 0; }

    // -1 when no layer carries the name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // The mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // The running world's names back to the defaults.
    static void ResetNames();
};

}  // namespace Orvel
