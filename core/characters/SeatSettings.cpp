/*
 * Shifts an object by an offset chosen from its given name, and reads and writes the list of such
 * offsets as scene data. The codec fills the settings, and Apply then searches them in their
 * stored order.
 */
#include "core/characters/SeatSettings.h"

#include <algorithm>
#include <cctype>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/FieldCodec.h"
#include "platform/scene/Transform.h"

namespace Orvel {

// A setting in scene data: {"filter": "pig", "offset": [x, y, z]}.
template <>
struct FieldCodec<Core::SeatSettings::Setting> {
    static constexpr FieldKind kKind = FieldKind::List;
    static bool Read(const Json& j, Core::SeatSettings::Setting& out, FieldReader& r) {
        if (!j.is_object()) {
            r.Error(std::string("expected {\"filter\": ..., \"offset\": ...}, got ") + JsonTypeName(j));
            return false;
        }
        // Both keys are optional, and a missing one leaves the value already in out. After a
        // failed read, out may hold a new filter with the old offset.
        if (auto f = j.find("filter"); f != j.end() && !FieldCodec<std::string>::Read(*f, out.filter, r)) return false;
        if (auto o = j.find("offset"); o != j.end() && !FieldCodec<Vec3>::Read(*o, out.offset, r)) return false;
        return true;
    }
    static Json Write(const Core::SeatSettings::Setting& v) {
        return Json{{"filter", v.filter}, {"offset", FieldCodec<Vec3>::Write(v.offset)}};
    }
    static void Copy(const Core::SeatSettings::Setting& s, Core::SeatSettings::Setting& d, FieldCopier&) { d = s; }
};

namespace Core {

void SeatSettings::Apply(Transform& obj, const std::string& filter) const {
    std::string name = filter;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Only the name is lowered here, so filters must be stored in lower case. Put narrow filters
    // before broad ones, since the first match ends the search.
    for (const Setting& s : settings)
        if (name.find(s.filter) != std::string::npos) {
            // The offset adds to the current position, so repeated calls add up: y 2 with offset
            // 0.5 becomes 2.5, then 3.
            obj.SetPosition(obj.Position() + s.offset);
            return;
        }
}

ORVEL_REGISTER_COMPONENT(SeatSettings) { type.Field("settings", &SeatSettings::settings); }

}  // namespace Core
}  // namespace Orvel
