#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/data/Action.h"
#include "platform/data/Asset.h"
#include "platform/data/Json.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

#define ORVEL_DATA_CONCAT2(a, b) a##b
#define ORVEL_DATA_CONCAT(a, b) ORVEL_DATA_CONCAT2(a, b)

namespace Orvel {

class AssetCatalogue;

// The numbers a field accepts. Every number from data is checked against one before any code sees
// it: a field's own when it declares one, else a float or a vector component is finite and within
// kLimit of zero, and an integer fits an int.
struct NumberRange {
    static constexpr double kLimit = 1e6;
    double min = -kLimit;
    double max = kLimit;
    bool aboveMin = false;  // the minimum itself is refused ("above 0")

    static constexpr NumberRange From(double lo, double hi) { return {lo, hi, false}; }
    static constexpr NumberRange Above(double lo, double hi = kLimit) { return {lo, hi, true}; }
    bool Contains(double v) const { return std::isfinite(v) && (aboveMin ? v > min : v >= min) && v <= max; }
    // "from 0 to 10000", "above 0 up to 1000000"
    std::string Describe() const;
};

// How a field's value is written in data; used in error texts and field listings.
enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Color, Enum, ObjectRef, ComponentRef, Asset, Action, List, Rect, LayerMask };

// One name of an enumeration as data spells it. An enumeration becomes usable in fields once its
// namespace declares `std::span<const EnumName<E>> EnumNames(E)` (found by argument-dependent look-up).
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

// The name of an enumeration value, or "" when the value has none.
template <class E>
std::string_view EnumToName(E value) {
    for (const auto& entry : EnumNames(E{}))
        if (entry.value == value) return entry.name;
    return {};
}
template <class E>
bool EnumFromName(std::string_view name, E& out) {
    for (const auto& entry : EnumNames(E{}))
        if (entry.name == name) {
            out = entry.value;
            return true;
        }
    return false;
}

// What a codec may ask of the loader while reading a field.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    // Reports a problem with the value being read; the loader adds file, object, component and field.
    virtual void Error(std::string_view message) = 0;
    // Resolves a path once the whole file is read. The callback gets the object (never null) and
    // returns an error text, or "" when it took the object. A path that finds nothing is reported.
    virtual void Defer(std::string path, std::function<std::string(SceneObject&)> resolve) = 0;
    virtual AssetCatalogue& Assets() = 0;
    // Element indices of lists being read, for error texts.
    virtual void PushIndex(size_t index) = 0;
    virtual void PopIndex() = 0;
    // The range the field being read declares; null for the defaults of its number type.
    virtual const NumberRange* Range() const { return nullptr; }
};

// What a codec may ask while copying a field from one component to its copy.
class FieldCopier {
public:
    virtual ~FieldCopier() = default;
    // The copy of an object inside the copied subtree, or the object itself when it lies outside.
    virtual Object* Remap(Object* original) = 0;
};

// The name path of an object from the root of its hierarchy ("Root/Child").
std::string ObjectPath(const SceneObject& object);
// Component referenced from data: by type of the field, or by registered type name.
Component* FindComponentByTypeName(SceneObject& object, std::string_view typeName);
const char* JsonTypeName(const Json& value);

namespace detail {
// A number from data as a float within the field's range (the float default when it declares
// none); false after reporting when refused.
bool ReadFloat(const Json& j, float& out, FieldReader& r);
bool ReadInt(const Json& j, int& out, FieldReader& r);
}  // namespace detail

// Reads, writes and copies one C++ member type. Read returns false (after reporting) when the
// value is refused; it registers deferred references only when it returns true.
template <class T, class = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static constexpr FieldKind kKind = FieldKind::Bool;
    static bool Read(const Json& j, bool& out, FieldReader& r) {
        if (!j.is_boolean()) {
            r.Error(std::string("expected a bool, got ") + JsonTypeName(j));
            return false;
        }
        out = j.get<bool>();
        return true;
    }
    static Json Write(const bool& v) { return v; }
    static void Copy(const bool& s, bool& d, FieldCopier&) { d = s; }
};

template <>
struct FieldCodec<int> {
    static constexpr FieldKind kKind = FieldKind::Int;
    static bool Read(const Json& j, int& out, FieldReader& r) { return detail::ReadInt(j, out, r); }
    static Json Write(const int& v) { return v; }
    static void Copy(const int& s, int& d, FieldCopier&) { d = s; }
};

template <>
struct FieldCodec<float> {
    static constexpr FieldKind kKind = FieldKind::Float;
    static bool Read(const Json& j, float& out, FieldReader& r) { return detail::ReadFloat(j, out, r); }
    static Json Write(const float& v) { return v; }
    static void Copy(const float& s, float& d, FieldCopier&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr FieldKind kKind = FieldKind::String;
    static bool Read(const Json& j, std::string& out, FieldReader& r) {
        if (!j.is_string()) {
            r.Error(std::string("expected a string, got ") + JsonTypeName(j));
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v) { return v; }
    static void Copy(const std::string& s, std::string& d, FieldCopier&) { d = s; }
};

namespace detail {
// Reads [a, b, ...] (count numbers, or minCount..count of them) or {"x":..} style objects.
bool ReadFloats(const Json& j, std::span<float> out, size_t minCount, const char* const* keys, const char* what,
                FieldReader& r);
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static constexpr FieldKind kKind = FieldKind::Vec2;
    static bool Read(const Json& j, Vec2& out, FieldReader& r) {
        static const char* const keys[] = {"x", "y"};
        float v[2] = {out.x, out.y};
        if (!detail::ReadFloats(j, v, 2, keys, "a 2-vector", r)) return false;
        out = {v[0], v[1]};
        return true;
    }
    static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
    static void Copy(const Vec2& s, Vec2& d, FieldCopier&) { d = s; }
};

template <>
struct FieldCodec<Vec3> {
    static constexpr FieldKind kKind = FieldKind::Vec3;
    static bool Read(const Json& j, Vec3& out, FieldReader& r) {
        static const char* const keys[] = {"x", "y", "z"};
        float v[3] = {out.x, out.y, 0.0f};  // [x, y] leaves z at 0
        if (!detail::ReadFloats(j, v, 2, keys, "a 3-vector", r)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
    static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
    static void Copy(const Vec3& s, Vec3& d, FieldCopier&) { d = s; }
};

template <>
struct FieldCodec<Color> {
    static constexpr FieldKind kKind = FieldKind::Color;
    static bool Read(const Json& j, Color& out, FieldReader& r) {
        static const char* const keys[] = {"r", "g", "b", "a"};
        float v[4] = {out.r, out.g, out.b, 1.0f};  // [r, g, b] is opaque
        if (!detail::ReadFloats(j, v, 3, keys, "a colour", r)) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void Copy(const Color& s, Color& d, FieldCopier&) { d = s; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr FieldKind kKind = FieldKind::Enum;
    static bool Read(const Json& j, E& out, FieldReader& r) {
        if (!j.is_string()) {
            r.Error(std::string("expected an enum name, got ") + JsonTypeName(j));
            return false;
        }
        const auto& name = j.get_ref<const std::string&>();
        if (!EnumFromName(name, out)) {
            r.Error("unknown enum name '" + name + "' of " + ShortTypeName(typeid(E)));
            return false;
        }
        return true;
    }
    static Json Write(const E& v) { return std::string(EnumToName(v)); }
    static void Copy(const E& s, E& d, FieldCopier&) { d = s; }
};

// References by path: "Root/Child", or {"path": "Root/Child", "component": "TypeName"}.
// An empty path or null is no reference.
template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr FieldKind kKind =
        std::is_same_v<T, SceneObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;

    static bool Read(const Json& j, Ref<T>& out, FieldReader& r) {
        std::string path;
        std::string typeName;
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        if (j.is_string()) {
            path = j.get<std::string>();
        } else if (j.is_object() && j.contains("path") && j["path"].is_string()) {
            path = j["path"].template get<std::string>();
            if (j.contains("component")) {
                if (!j["component"].is_string()) {
                    r.Error("\"component\" must be a type name");
                    return false;
                }
                typeName = j["component"].template get<std::string>();
            }
        } else {
            r.Error(std::string("expected a path, got ") + JsonTypeName(j));
            return false;
        }
        out.Reset();
        if (path.empty()) return true;
        Ref<T>* target = &out;
        r.Defer(std::move(path), [target, typeName](SceneObject& object) -> std::string {
            T* found = Find(object, typeName);
            if (!found) {
                std::string what = typeName.empty() ? ShortTypeName(typeid(T)) : typeName;
                return "no " + what + " on '" + ObjectPath(object) + "'";
            }
            target->Reset(found);
            return {};
        });
        return true;
    }
    static Json Write(const Ref<T>& v) {
        T* t = v.Get();
        if (!t) return nullptr;
        return ObjectPath(OwnerOf(*t));
    }
    static void Copy(const Ref<T>& s, Ref<T>& d, FieldCopier& c) {
        T* t = s.Get();
        if (!t) {
            d.Reset();
            return;
        }
        Object* mapped = c.Remap(AsObject(t));
        d.Reset(dynamic_cast<T*>(mapped));
    }

private:
    static Object* AsObject(T* t) {
        if constexpr (std::is_base_of_v<Object, T>) return t;
        else return dynamic_cast<Object*>(t);
    }
    static SceneObject& OwnerOf(T& t) {
        if constexpr (std::is_same_v<T, SceneObject>) return t;
        else if constexpr (std::is_same_v<T, Transform>) return t.Owner();
        else return dynamic_cast<Component&>(t).GetObject();
    }
    static T* Find(SceneObject& object, const std::string& typeName) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return &object;
        } else if constexpr (std::is_same_v<T, Transform>) {
            return &object.GetTransform();
        } else {
            if (typeName.empty()) return object.GetComponent<T>();
            return dynamic_cast<T*>(FindComponentByTypeName(object, typeName));
        }
    }
};

// Assets by name: "Name" (null or "" is none).
template <class T>
struct FieldCodec<Asset<T>> {
    static constexpr FieldKind kKind = FieldKind::Asset;
    static bool Read(const Json& j, Asset<T>& out, FieldReader& r);  // defined in AssetCatalogue.h
    static Json Write(const Asset<T>& v) { return v.Name().empty() ? Json(nullptr) : Json(v.Name()); }
    static void Copy(const Asset<T>& s, Asset<T>& d, FieldCopier&) { d = s; }
};

// Actions: {"target": "path", "component": "TypeName" (optional), "operation": "Name", "argument": value}.
template <>
struct FieldCodec<Action> {
    static constexpr FieldKind kKind = FieldKind::Action;
    static bool Read(const Json& j, Action& out, FieldReader& r);
    // `callerPassesArgument`: the action is called with a value of the caller's (a callback
    // list's), so one without an argument of its own may name an operation that takes one.
    static bool Read(const Json& j, Action& out, FieldReader& r, bool callerPassesArgument);
    static Json Write(const Action& v);
    static void Copy(const Action& s, Action& d, FieldCopier& c);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr FieldKind kKind = FieldKind::List;
    static bool Read(const Json& j, std::vector<T>& out, FieldReader& r) {
        if (!j.is_array()) {
            r.Error(std::string("expected a list, got ") + JsonTypeName(j));
            return false;
        }
        out.clear();
        // Deferred references point into the elements: no reallocation once reading starts.
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            r.PushIndex(i);
            if constexpr (std::is_same_v<T, bool>) {
                bool value = false;
                if (FieldCodec<bool>::Read(j[i], value, r)) out.push_back(value);
            } else {
                out.emplace_back();
                if (!FieldCodec<T>::Read(j[i], out.back(), r)) out.pop_back();
            }
            r.PopIndex();
        }
        return true;
    }
    static Json Write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::Write(e));
        return a;
    }
    static void Copy(const std::vector<T>& s, std::vector<T>& d, FieldCopier& c) {
        d.clear();
        d.reserve(s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                d.push_back(s[i]);
            } else {
                d.emplace_back();
                FieldCodec<T>::Copy(s[i], d.back(), c);
            }
        }
    }
};

}  // namespace Orvel
