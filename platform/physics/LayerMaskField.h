#pragma once
// Layer masks in data: a list of layer names or numbers (["Default", "Ground", 9]), or the mask's
// bits as one number. LayerMask is a plain 32-bit unsigned, so every such field reads this way.
#include "platform/data/FieldCodec.h"
#include "platform/scene/Layers.h"

namespace Orvel {

template <>
struct FieldCodec<LayerMask> {
    static constexpr FieldKind kKind = FieldKind::LayerMask;
    static bool Read(const Json& j, LayerMask& out, FieldReader& r) {
        if (j.is_number_unsigned() && j.get<uint64_t>() <= Layers::kAll) {
            out = static_cast<LayerMask>(j.get<uint64_t>());
            return true;
        }
        if (!j.is_array()) {
            r.Error(std::string("expected a list of layer names, got ") + JsonTypeName(j));
            return false;
        }
        LayerMask mask = 0;
        for (const Json& layer : j) {
            int index = -1;
            if (layer.is_string()) index = Layers::NameToLayer(layer.get_ref<const std::string&>());
            else if (layer.is_number_integer() && layer.get<int64_t>() >= 0 && layer.get<int64_t>() < Layers::kCount)
                index = static_cast<int>(layer.get<int64_t>());
            if (index < 0) {
                r.Error("no layer " + layer.dump());
                return false;
            }
            mask |= Layers::MaskOf(index);
        }
        out = mask;
        return true;
    }
    static Json Write(const LayerMask& v) { return v; }
    static void Copy(const LayerMask& s, LayerMask& d, FieldCopier&) { d = s; }
};

}  // namespace Orvel
