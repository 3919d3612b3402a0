// Scene data of the switcher with resolver controls and of its animation tracker.
#include "core/sprites/RecordField.h"
#include "core/sprites/SpriteSwitchAnimationTracker.h"
#include "core/sprites/SpriteSwitcher2.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel {

// {"name": "HandLeft", "postfix": "Hold", "disable": false}
template <>
struct FieldCodec<Core::SpriteSwitcher2::GroupContents> {
    using T = Core::SpriteSwitcher2::GroupContents;
    static constexpr FieldKind kKind = FieldKind::List;
    // ReadRecord never receives `out`; only the lambda fills it, so a key missing from the record
    // leaves its member as it was, and a fresh GroupContents keeps disable at false. The lambda's
    // answer says whether the key is known. The comma operator drops whatever the inner Read
    // returns, so a known key with an unusable value still answers true.
    static bool Read(const Json& j, T& out, FieldReader& r) {
        return Core::detail::ReadRecord(j, r, "group contents", [&](std::string_view key, const Json& v) {
            if (key == "name") return FieldCodec<std::string>::Read(v, out.name, r), true;
            if (key == "postfix") return FieldCodec<std::string>::Read(v, out.postfix, r), true;
            if (key == "disable") return FieldCodec<bool>::Read(v, out.disable, r), true;
            return false;
        });
    }
    // All three keys are written, defaults included. Their spelling must stay equal to the keys
    // compared in Read, or saved data would no longer be recognised.
    static Json Write(const T& v) { return Json{{"name", v.name}, {"postfix", v.postfix}, {"disable", v.disable}}; }
    // The members are strings and a bool, so plain assignment is a full copy and the copier goes
    // unused. A member added to the struct is copied with the rest, but Read and Write have to be
    // extended by hand.
    static void Copy(const T& s, T& d, FieldCopier&) { d = s; }
};

// {"identifier": "Seated", "priority": 300, "contents": [...]}
template <>
struct FieldCodec<Core::SpriteSwitcher2::Group> {
    using T = Core::SpriteSwitcher2::Group;
    using Contents = std::vector<Core::SpriteSwitcher2::GroupContents>;
    static constexpr FieldKind kKind = FieldKind::List;
    // The contents go through the vector's codec. The GroupContents codec stands above because an
    // explicit specialization must be declared before a use that would instantiate it. Example:
    // {"identifier": "Seated"} read into a fresh Group leaves priority at 100 and contents empty.
    static bool Read(const Json& j, T& out, FieldReader& r) {
        return Core::detail::ReadRecord(j, r, "a group", [&](std::string_view key, const Json& v) {
            if (key == "identifier") return FieldCodec<std::string>::Read(v, out.identifier, r), true;
            if (key == "priority") return FieldCodec<int>::Read(v, out.priority, r), true;
            if (key == "contents") return FieldCodec<Contents>::Read(v, out.contents, r), true;
            return false;
        });
    }
    static Json Write(const T& v) {
        return Json{{"identifier", v.identifier}, {"priority", v.priority}, {"contents", FieldCodec<Contents>::Write(v.contents)}};
    }
    // The vector is copied by value, so changing the copy's contents leaves the source group
    // alone.
    static void Copy(const T& s, T& d, FieldCopier&) { d = s; }
};

// {"name": "Sit", "groupIdentifier": "Seated"}
template <>
struct FieldCodec<Core::SpriteSwitchAnimationTracker::AnimationTrack> {
    using T = Core::SpriteSwitchAnimationTracker::AnimationTrack;
    static constexpr FieldKind kKind = FieldKind::List;
    static bool Read(const Json& j, T& out, FieldReader& r) {
        return Core::detail::ReadRecord(j, r, "an animation track", [&](std::string_view key, const Json& v) {
            if (key == "name") return FieldCodec<std::string>::Read(v, out.name, r), true;
            if (key == "groupIdentifier") return FieldCodec<std::string>::Read(v, out.groupIdentifier, r), true;
            return false;
        });
    }
    static Json Write(const T& v) { return Json{{"name", v.name}, {"groupIdentifier", v.groupIdentifier}}; }
    static void Copy(const T& s, T& d, FieldCopier&) { d = s; }
};

// {"name": "Jump", "groupIdentifiers": ["HoldLeft"]}
template <>
struct FieldCodec<Core::SpriteSwitchAnimationTracker::AnimationCleanup> {
    using T = Core::SpriteSwitchAnimationTracker::AnimationCleanup;
    using Names = std::vector<std::string>;
    static constexpr FieldKind kKind = FieldKind::List;
    // The key is plural and takes a list, unlike a track's single groupIdentifier; the singular
    // spelling falls through to false here.
    static bool Read(const Json& j, T& out, FieldReader& r) {
        return Core::detail::ReadRecord(j, r, "an animation clean-up", [&](std::string_view key, const Json& v) {
            if (key == "name") return FieldCodec<std::string>::Read(v, out.name, r), true;
            if (key == "groupIdentifiers") return FieldCodec<Names>::Read(v, out.groupIdentifiers, r), true;
            return false;
        });
    }
    static Json Write(const T& v) { return Json{{"name", v.name}, {"groupIdentifiers", FieldCodec<Names>::Write(v.groupIdentifiers)}}; }
    static void Copy(const T& s, T& d, FieldCopier&) { d = s; }
};

namespace Core {

ORVEL_REGISTER_COMPONENT(SpriteSwitcher2) {
    // AddControlUpdate and RemoveControlUpdate also have an int32_t overload, so the casts pick
    // the one taking a string; the bare name would be ambiguous. ShowGroup and
    // ShowGroupNoPreviousUpdate have no overload, and both simply call AddControlUpdate.
    type.Field("prefix", &SpriteSwitcher2::prefix)
        .Field("groupsArray", &SpriteSwitcher2::groupsArray)
        .Field("ignoreForDefault", &SpriteSwitcher2::ignoreForDefault)
        .Operation("AddControlUpdate", static_cast<void (SpriteSwitcher2::*)(const std::string&)>(&SpriteSwitcher2::AddControlUpdate))
        .Operation("RemoveControlUpdate", static_cast<void (SpriteSwitcher2::*)(const std::string&)>(&SpriteSwitcher2::RemoveControlUpdate))
        .Operation("ShowGroup", &SpriteSwitcher2::ShowGroup)
        .Operation("ShowGroupNoPreviousUpdate", &SpriteSwitcher2::ShowGroupNoPreviousUpdate);
}

ORVEL_REGISTER_COMPONENT(SpriteSwitchAnimationTracker) {
    type.Field("animator", &SpriteSwitchAnimationTracker::animator)
        .Field("spriteSwitcher", &SpriteSwitchAnimationTracker::spriteSwitcher)
        .Field("tracks", &SpriteSwitchAnimationTracker::tracks)
        .Field("cleanups", &SpriteSwitchAnimationTracker::cleanups);
}

}  // namespace Core
}  // namespace Orvel
