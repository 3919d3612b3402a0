/*
 * Reads and writes the per-figure scale records of a held item, and applies the matching one to a
 * transform. Reading checks each member and reports what is wrong with it; a record counts as read
 * only when its structure and both kinds of value pass. Applying is a plain linear search.
 */
#include "core/items/CharacterHoldSettings.h"

#include <cstdio>
#include <string>

#include "core/sprites/RecordField.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/FieldCodec.h"
#include "platform/scene/Transform.h"

namespace Orvel {

// A record in scene data: {"character": "Wolf", "scale": 1.2}.
template <>
struct FieldCodec<Core::CharacterHoldSettings::Settings> {
    static constexpr FieldKind kKind = FieldKind::List;
    // Beyond this an item would swallow the room or vanish.
    static constexpr NumberRange kScale = NumberRange::Above(0, 100);

    static bool Read(const Json& j, Core::CharacterHoldSettings::Settings& out, FieldReader& r) {
        // Kept apart from the lambda's answer, which only says whether the key is known: a known
        // key with a bad value still returns true there and fails the read through this flag.
        bool ok = true;
        const bool known = Core::detail::ReadRecord(j, r, "{\"character\": ..., \"scale\": ...}", [&](std::string_view key,
                                                                                                        const Json& v) {
            if (key == "character") {
                // The type is checked first because get<std::string>() throws on a value that is
                // not a string.
                const auto kind = v.is_string() ? Core::ParseCharacter(v.get<std::string>()) : std::nullopt;
                if (!kind) {
                    r.Error("member 'character': expected a figure's kind (Bird1, Bird2, Bird3, Wolf, Pig, Cat or Any)");
                    ok = false;
                } else {
                    out.character = *kind;
                }
                return true;
            }
            if (key == "scale") {
                // Read into a local, so a malformed or out-of-range number never reaches the
                // record: 250 is reported and out.scale keeps its value.
                float s = 0;
                if (!detail::ReadFloat(v, s, r)) {
                    ok = false;
                } else if (!kScale.Contains(s)) {
                    char number[32];
                    std::snprintf(number, sizeof number, "%g", s);
                    r.Error(std::string("member 'scale': ") + number + " is out of range (" + kScale.Describe() + ")");
                    ok = false;
                } else {
                    out.scale = s;
                }
                return true;
            }
            return false;
        });
        return known && ok;
    }
    static Json Write(const Core::CharacterHoldSettings::Settings& v) {
        return Json{{"character", Core::ToString(v.character)}, {"scale", v.scale}};
    }
    static void Copy(const Core::CharacterHoldSettings::Settings& s, Core::CharacterHoldSettings::Settings& d,
                     FieldCopier&) {
        d = s;
    }
};

namespace Core {

void CharacterHoldSettings::Apply(ECharacter characterType, Transform& obj) const {
    for (const Settings& s : settings)
        if (s.character == characterType) {
            // Replaces the local scale rather than multiplying it, so applying twice gives the
            // same size: a Wolf record of 1.2 sets all three axes to 1.2 whatever they were.
            obj.SetLocalScale({s.scale, s.scale, s.scale});
            return;
        }
}

ORVEL_REGISTER_COMPONENT(CharacterHoldSettings) { type.Field("settings", &CharacterHoldSettings::settings); }

}  // namespace Core
}  // namespace Orvel
