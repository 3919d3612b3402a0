// Scene data of the sprite switcher: its groups as plain records, its fields and operations.
#include "core/sprites/RecordField.h"
#include "core/sprites/SpriteSwitchIgnore.h"
#include "core/sprites/SpriteSwitcher.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel {

// {"name": "ArmLeft", "postfix": "Hold", "disable": false, "lockResolver": false}
template <>
struct FieldCodec<Core::SpriteSwitcher::GroupContents> {
    using T = Core::SpriteSwitcher::GroupContents;
    static constexpr FieldKind kKind = FieldKind::List;
    // Returning true only marks the key as known: the comma discards the inner Read's result. An
    // unlisted key returns false, and a key left out of the record keeps the member's current
    // value in `out`.
    static bool Read(const Json& j, T& out, FieldReader& r) {
        return Core::detail::ReadRecord(j, r, "group contents", [&](std::string_view key, const Json& v) {
            if (key == "name") return FieldCodec<std::string>::Read(v, out.name, r), true;
            if (key == "postfix") return FieldCodec<std::string>::Read(v, out.postfix, r), true;
            if (key == "disable") return FieldCodec<bool>::Read(v, out.disable, r), true;
            if (key == "lockResolver") return FieldCodec<bool>::Read(v, out.lockResolver, r), true;
            return false;
        });
    }
    // Keep these four keys in step with Read; a member missing from either side would be lost when
    // the data is saved and loaded again.
    static Json Write(const T& v) {
        return Json{{"name", v.name}, {"postfix", v.postfix}, {"disable", v.disable}, {"lockResolver", v.lockResolver}};
    }
    // Copied member by member, so a member added to GroupContents must be added here too;
    // otherwise the copy silently keeps its own old value.
    static void Copy(const T& s, T& d, FieldCopier&) {
        d.name = s.name;
        d.postfix = s.postfix;
        d.disable = s.disable;
        d.lockResolver = s.lockResolver;
    }
};

// {"identifier": "Hold", "resetToDefault": true, "lockResolvers": false, "contents": [...]}
template <>
struct FieldCodec<Core::SpriteSwitcher::Group> {
    using T = Core::SpriteSwitcher::Group;
    static constexpr FieldKind kKind = FieldKind::List;
    // Locking is stored at two levels, lockResolvers for the group and lockResolver in a contents
    // entry, and reading one does not set the other. The keys differ by one letter; the wrong one
    // at either level is answered with false.
    static bool Read(const Json& j, T& out, FieldReader& r) {
        return Core::detail::ReadRecord(j, r, "a group", [&](std::string_view key, const Json& v) {
            if (key == "identifier") return FieldCodec<std::string>::Read(v, out.identifier, r), true;
            if (key == "resetToDefault") return FieldCodec<bool>::Read(v, out.resetToDefault, r), true;
            if (key == "lockResolvers") return FieldCodec<bool>::Read(v, out.lockResolvers, r), true;
            if (key == "contents") return FieldCodec<std::vector<Core::SpriteSwitcher::GroupContents>>::Read(v, out.contents, r), true;
            return false;
        });
    }
    static Json Write(const T& v) {
        return Json{{"identifier", v.identifier},
                    {"resetToDefault", v.resetToDefault},
                    {"lockResolvers", v.lockResolvers},
                    {"contents", FieldCodec<std::vector<Core::SpriteSwitcher::GroupContents>>::Write(v.contents)}};
    }
    // The list is handed to its codec together with the copier, while the plain members are
    // assigned directly. Here too a new member needs its own line.
    static void Copy(const T& s, T& d, FieldCopier& c) {
        d.identifier = s.identifier;
        d.resetToDefault = s.resetToDefault;
        d.lockResolvers = s.lockResolvers;
        FieldCodec<std::vector<Core::SpriteSwitcher::GroupContents>>::Copy(s.contents, d.contents, c);
    }
};

namespace Core {

// The operations are bare member pointers, which works only while none of these methods is
// overloaded; an added overload would need a cast to choose one, as SpriteSwitcher2's registration
// does for AddControlUpdate.
ORVEL_REGISTER_COMPONENT(SpriteSwitcher) {
    type.Field("prefix", &SpriteSwitcher::prefix)
        .Field("groupsArray", &SpriteSwitcher::groupsArray)
        .Field("ignoreForDefault", &SpriteSwitcher::ignoreForDefault)
        .Operation("ShowGroup", &SpriteSwitcher::ShowGroup)
        .Operation("ShowGroupNoPreviousUpdate", &SpriteSwitcher::ShowGroupNoPreviousUpdate)
        .Operation("ApplyDefaultState", &SpriteSwitcher::ApplyDefaultState)
        .Operation("ClearQueuedState", &SpriteSwitcher::ClearQueuedState);
}

ORVEL_REGISTER_COMPONENT(SpriteSwitchIgnore) { type.Field("doInitialUpdate", &SpriteSwitchIgnore::doInitialUpdate); }

}  // namespace Core
}  // namespace Orvel
