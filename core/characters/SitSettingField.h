/*
 * Lets the scene data code read, write and copy the name filter and x/y offset of a seat setting.
 * Reading changes only the keys that are present, and writing puts out all three.
 */
#pragma once
// A seat offset in scene data: {"filter": "pig", "offsetX": 0.1, "offsetY": -0.2}.
#include "core/characters/SeatEventModel.h"
#include "platform/data/FieldCodec.h"

namespace Orvel {

template <>
struct FieldCodec<Core::SitSetting> {
    static constexpr FieldKind kKind = FieldKind::List;

    static bool Read(const Json& j, Core::SitSetting& out, FieldReader& r) {
        if (!j.is_object()) {
            r.Error(std::string("expected {\"filter\": ..., \"offsetX\": ..., \"offsetY\": ...}, got ") + JsonTypeName(j));
            return false;
        }
        // A missing key is no error, but a bad value stops the read. Fields read before it keep
        // their new values, so out may be partly changed on failure.
        if (auto f = j.find("filter"); f != j.end() && !FieldCodec<std::string>::Read(*f, out.filter, r)) return false;
        if (auto x = j.find("offsetX"); x != j.end() && !detail::ReadFloat(*x, out.offsetX, r)) return false;
        if (auto y = j.find("offsetY"); y != j.end() && !detail::ReadFloat(*y, out.offsetY, r)) return false;
        return true;
    }
    static Json Write(const Core::SitSetting& v) {
        return Json{{"filter", v.filter}, {"offsetX", v.offsetX}, {"offsetY", v.offsetY}};
    }
    static void Copy(const Core::SitSetting& s, Core::SitSetting& d, FieldCopier&) { d = s; }
};

}  // namespace Orvel
