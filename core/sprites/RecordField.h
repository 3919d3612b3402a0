#pragma once
// Plain records in scene data ({"name": "ArmLeft", "postfix": "Hold"}): each member by its own
// codec, an unknown member refused with its name, the element index in the error path.
#include <string>
#include <string_view>

#include "platform/data/FieldCodec.h"

namespace Orvel::Core::detail {

// `member(key, value)` reads one member and answers false for a key it does not know.
template <class MemberReader>
bool ReadRecord(const Json& j, FieldReader& r, const char* what, MemberReader&& member) {
    if (!j.is_object()) {
        r.Error(std::string("expected ") + what + ", got " + JsonTypeName(j));
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        if (!member(std::string_view(key), value)) {
            r.Error("unknown member '" + key + "' of " + what);
            ok = false;
        }
    }
    return ok;
}

}  // namespace Orvel::Core::detail
