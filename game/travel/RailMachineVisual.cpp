/*
 * Converts one carriage entry between scene data and its struct; a bad value is reported through
 * the reader and refused, while an absent key leaves its member as it was.
 */
#include "game/travel/RailMachineVisual.h"

#include <string>

namespace Orvel {

bool FieldCodec<Game::RailMachineVisual>::Read(const Json& j, Game::RailMachineVisual& out, FieldReader& r) {
    if (!j.is_object()) {
        r.Error(std::string("expected a carriage {\"obj\": ..., \"offset\": ...}, got ") + JsonTypeName(j));
        return false;
    }
    if (auto o = j.find("offset"); o != j.end()) {
        // The type test comes first, so get<double> is reached only with a number; a string such
        // as "2" is refused, not converted.
        if (!o->is_number() || !NumberRange::From(0, Game::RailMachineVisual::kMaxOffset).Contains(o->get<double>())) {
            r.Error("\"offset\" must be a number from 0 to 100, got " + o->dump());
            return false;
        }
        out.offset = o->get<float>();
    }
    // The offset is already stored here, so a failure on the object can leave `out` with the new
    // offset.
    if (auto o = j.find("obj"); o != j.end()) return FieldCodec<Ref<Transform>>::Read(*o, out.obj, r);
    return true;
}

Json FieldCodec<Game::RailMachineVisual>::Write(const Game::RailMachineVisual& v) {
    return Json{{"obj", FieldCodec<Ref<Transform>>::Write(v.obj)}, {"offset", v.offset}};
}

void FieldCodec<Game::RailMachineVisual>::Copy(const Game::RailMachineVisual& s, Game::RailMachineVisual& d,
                                               FieldCopier& c) {
    FieldCodec<Ref<Transform>>::Copy(s.obj, d.obj, c);
    d.offset = s.offset;
}

}  // namespace Orvel
