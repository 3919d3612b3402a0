#pragma once
// A key and its data in scene data: {"key": "privacy", "data": "https://..."}; lists of them are
// lists of such objects.
#include "core/foundation/DataMapping.h"
#include "platform/data/FieldCodec.h"

namespace Orvel {

template <class K, class V>
struct FieldCodec<Core::DataMapping<K, V>> {
    // A composite: like a list it may hold references that are resolved after reading.
    static constexpr FieldKind kKind = FieldKind::List;

    static bool Read(const Json& j, Core::DataMapping<K, V>& out, FieldReader& r) {
        if (!j.is_object()) {
            r.Error(std::string("expected {\"key\": ..., \"data\": ...}, got ") + JsonTypeName(j));
            return false;
        }
        // The data is read last, so a refused entry has registered no late reference.
        if (auto key = j.find("key"); key != j.end() && !FieldCodec<K>::Read(*key, out.key, r)) return false;
        if (auto data = j.find("data"); data != j.end()) return FieldCodec<V>::Read(*data, out.data, r);
        return true;
    }
    static Json Write(const Core::DataMapping<K, V>& v) {
        return Json{{"key", FieldCodec<K>::Write(v.key)}, {"data", FieldCodec<V>::Write(v.data)}};
    }
    static void Copy(const Core::DataMapping<K, V>& s, Core::DataMapping<K, V>& d, FieldCopier& c) {
        FieldCodec<K>::Copy(s.key, d.key, c);
        FieldCodec<V>::Copy(s.data, d.data, c);
    }
};

}  // namespace Orvel
