/*
 * Translates spawner entries between scene data and SpawnInfo, and copies them member by member.
 * Either key may be left out when reading, in which case that member keeps the value it had. The
 * number already spawned is copied but not written to data.
 */
#pragma once
// A spawner's (template, count) entry in scene data: {"item": "Path/To/Template", "count": 2}.
#include "core/content/SpawnInfo.h"
#include "platform/data/FieldCodec.h"

namespace Orvel {

template <>
struct FieldCodec<Core::SpawnInfo> {
    static constexpr FieldKind kKind = FieldKind::List;

    static bool Read(const Json& j, Core::SpawnInfo& out, FieldReader& r) {
        if (!j.is_object()) {
            r.Error(std::string("expected {\"item\": ..., \"count\": ...}, got ") + JsonTypeName(j));
            return false;
        }
        if (auto count = j.find("count"); count != j.end()) {
            if (!detail::ReadInt(*count, out.numAvailableSpawns, r)) return false;
            // Zero is accepted: ItemSpawner::OnCreate raises a template's sum to at least 1, so a
            // lone entry with count 0 still allows one item.
            if (out.numAvailableSpawns < 0) {
                r.Error("\"count\" must not be negative, got " + std::to_string(out.numAvailableSpawns));
                return false;
            }
        }
        // The reference is read last, so a refused entry has registered no late reference.
        if (auto item = j.find("item"); item != j.end()) return FieldCodec<Ref<SceneObject>>::Read(*item, out.item, r);
        return true;
    }
    static Json Write(const Core::SpawnInfo& v) {
        return Json{{"item", FieldCodec<Ref<SceneObject>>::Write(v.item)}, {"count", v.numAvailableSpawns}};
    }
    // The reference goes through its own codec along with the copier; the two counts are plain
    // values and are simply assigned.
    static void Copy(const Core::SpawnInfo& s, Core::SpawnInfo& d, FieldCopier& c) {
        FieldCodec<Ref<SceneObject>>::Copy(s.item, d.item, c);
        d.numAvailableSpawns = s.numAvailableSpawns;
        d.numSpawned = s.numSpawned;
    }
};

}  // namespace Orvel
