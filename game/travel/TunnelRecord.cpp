/*
 * Reads, writes and copies one tunnel record for scene data. Read checks the whole shape first,
 * reporting the first fault through the FieldReader and returning false, and only then fills
 * `out`. Write uses the same member names that Read accepts. A new member of Tunnel therefore has
 * to be added to the list of known names, to Read, to Write and to Copy together; if it were
 * written but not listed, Read would refuse the tunnel.
 */
#include "game/travel/TunnelRecord.h"

#include <initializer_list>
#include <string>

namespace Orvel {

namespace {

// A missing key counts as success and leaves `out` at its default. The type is strict: 0, 1 or
// "true" in quotes is refused.
bool ReadBool(const Json& j, const char* key, bool& out, FieldReader& r) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) {
        r.Error(std::string("\"") + key + "\" must be true or false, got " + JsonTypeName(*it));
        return false;
    }
    out = it->get<bool>();
    return true;
}

// What a reference codec takes: a path, null, or {"path": ...}.
bool LooksLikeReference(const Json& j, const char* key, FieldReader& r) {
    // Checks the shape only; whether the path leads to an object is not tested here.
    auto it = j.find(key);
    if (it == j.end() || it->is_null() || it->is_string() || (it->is_object() && it->contains("path"))) return true;
    r.Error(std::string("\"") + key + "\" must be a path, got " + JsonTypeName(*it));
    return false;
}

template <class T>
bool ReadRef(const Json& j, const char* key, Ref<T>& out, FieldReader& r) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    return FieldCodec<Ref<T>>::Read(*it, out, r);
}

// A member outside `known` is a slip of the pen whose value would silently be the default.
bool OnlyKnownMembers(const Json& j, std::initializer_list<const char*> known, const char* what, FieldReader& r) {
    for (const auto& [key, value] : j.items()) {
        bool found = false;
        // Names must match exactly: {"sped": 5} is refused, where it would otherwise ride at the
        // default speed of 10.
        for (const char* k : known) found = found || key == k;
        if (!found) {
            r.Error("unknown member '" + key + "' of " + what);
            return false;
        }
    }
    return true;
}

}  // namespace

bool FieldCodec<Game::Tunnel>::Read(const Json& j, Game::Tunnel& out, FieldReader& r) {
    if (!j.is_object()) {
        r.Error(std::string("expected a tunnel {\"root\": ..., \"track\": ..., \"startNode\": ..., \"endNode\": ...}, got ") +
                JsonTypeName(j));
        return false;
    }
    if (!OnlyKnownMembers(j, {"isActive", "root", "track", "startNode", "endNode", "speed", "flipY", "darkness"},
                          "a tunnel", r))
        return false;
    // Plain values are gathered in a local tunnel that starts from the struct's defaults, so a
    // failure in the checks below leaves `out` untouched.
    Game::Tunnel t;
    if (!ReadBool(j, "isActive", t.isActive, r) || !ReadBool(j, "flipY", t.flipY, r) ||
        !ReadBool(j, "darkness", t.darkness, r))
        return false;
    if (auto speed = j.find("speed"); speed != j.end()) {
        if (!speed->is_number()) {
            r.Error(std::string("\"speed\" must be a number, got ") + JsonTypeName(*speed));
            return false;
        }
        // Checked as a double, before narrowing to float: 1000.5 and -1 are both refused.
        const double v = speed->get<double>();
        if (!NumberRange::From(0, Game::Tunnel::kMaxSpeed).Contains(v)) {
            r.Error("\"speed\" " + speed->dump() + " is out of range (from 0 to " +
                    std::to_string(static_cast<int>(Game::Tunnel::kMaxSpeed)) + ")");
            return false;
        }
        t.speed = static_cast<float>(v);
    }
    // All four are checked before the first is read, so a bad endNode is found before root has
    // been handed to its codec.
    for (const char* key : {"root", "track", "startNode", "endNode"})
        if (!LooksLikeReference(j, key, r)) return false;
    // The plain values are taken before any reference is deferred, so a refused tunnel leaves no
    // late reference behind; the references resolve into `out` itself.
    out.isActive = t.isActive;
    out.flipY = t.flipY;
    out.darkness = t.darkness;
    out.speed = t.speed;
    // A key left out keeps the reference `out` already had, unlike the plain values above, which
    // fall back to their defaults.
    return ReadRef(j, "root", out.root, r) && ReadRef(j, "track", out.track, r) &&
           ReadRef(j, "startNode", out.startNode, r) && ReadRef(j, "endNode", out.endNode, r);
}

Json FieldCodec<Game::Tunnel>::Write(const Game::Tunnel& v) {
    return Json{{"isActive", v.isActive},
                {"root", FieldCodec<Ref<SceneObject>>::Write(v.root)},
                {"track", FieldCodec<Ref<EdgeCollider>>::Write(v.track)},
                {"startNode", FieldCodec<Ref<Transform>>::Write(v.startNode)},
                {"endNode", FieldCodec<Ref<Transform>>::Write(v.endNode)},
                {"speed", v.speed},
                {"flipY", v.flipY},
                {"darkness", v.darkness}};
}

void FieldCodec<Game::Tunnel>::Copy(const Game::Tunnel& s, Game::Tunnel& d, FieldCopier& c) {
    // A member without a line here would silently keep the old value in `d`.
    d.isActive = s.isActive;
    FieldCodec<Ref<SceneObject>>::Copy(s.root, d.root, c);
    FieldCodec<Ref<EdgeCollider>>::Copy(s.track, d.track, c);
    FieldCodec<Ref<Transform>>::Copy(s.startNode, d.startNode, c);
    FieldCodec<Ref<Transform>>::Copy(s.endNode, d.endNode, c);
    d.speed = s.speed;
    d.flipY = s.flipY;
    d.darkness = s.darkness;
}

}  // namespace Orvel
