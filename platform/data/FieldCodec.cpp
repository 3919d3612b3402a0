/*
 * Reads numbers, groups of floats and actions from JSON, and also writes and copies actions. The
 * number readers check the JSON type and then the range before they touch the output, so a refused
 * value leaves the field as it was. An action is read in two steps: Read checks the keys and
 * stores the operation and argument, then defers the target's path with a function that picks the
 * component once the object is known. Errors found at once go to the FieldReader; the deferred
 * step returns its error as a string, empty on success.
 */
#include "platform/data/FieldCodec.h"

#include <algorithm>
#include <cstdio>

#include "platform/data/ComponentRegistry.h"

namespace Orvel {

// Parents are collected from the object upwards and then joined in reverse: "Hand" under "Arm"
// under "Body" gives "Body/Arm/Hand".
std::string ObjectPath(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &object; o; o = o->Parent()) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->Name();
    }
    return path;
}

// Compares names only, without regard to inheritance, and returns the first match in the object's
// component order, or null.
Component* FindComponentByTypeName(SceneObject& object, std::string_view typeName) {
    for (const auto& c : object.Components())
        if (c->TypeName() == typeName) return c.get();
    return nullptr;
}

const char* JsonTypeName(const Json& value) {
    switch (value.type()) {
        case Json::Type::Null: return "null";
        case Json::Type::Object: return "an object";
        case Json::Type::Array: return "a list";
        case Json::Type::String: return "a string";
        case Json::Type::Bool: return "a bool";
        case Json::Type::Integer:
        case Json::Type::Unsigned: return "an integer";
        case Json::Type::Float: return "a number";
    }
    return "an unsupported value";
}

std::string NumberRange::Describe() const {
    auto text = [](double v) {
        char buffer[32];
        // Six significant digits keep messages short: 10000 prints as "10000" and 1000000 as
        // "1e+06".
        std::snprintf(buffer, sizeof buffer, "%.6g", v);
        return std::string(buffer);
    };
    std::string lo = text(min);
    std::string hi = text(max);
    // aboveMin marks a lower bound that is itself excluded: limits 0 and 10 read "above 0 up to
    // 10" with it and "from 0 to 10" without.
    return aboveMin ? "above " + lo + " up to " + hi : "from " + lo + " to " + hi;
}

namespace detail {

namespace {

const NumberRange kFloatDefault{};

// "3e+38 is out of range (from 0 to 10000)"
std::string OutOfRange(const Json& j, const NumberRange& range) {
    return j.dump() + " is out of range (" + range.Describe() + ")";
}

}  // namespace

bool ReadFloat(const Json& j, float& out, FieldReader& r) {
    if (!j.is_number()) {
        r.Error(std::string("expected a number, got ") + JsonTypeName(j));
        return false;
    }
    const NumberRange& range = r.Range() ? *r.Range() : kFloatDefault;
    double d = j.get<double>();
    // A registered range may be wider than float. With an upper limit of 1e300, the value 1e39
    // passes Contains but does not fit a float, and converting it would be undefined.
    if (!range.Contains(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        r.Error(OutOfRange(j, range));
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool ReadInt(const Json& j, int& out, FieldReader& r) {
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (!j.is_number()) {
        r.Error(std::string("expected an integer, got ") + JsonTypeName(j));
        return false;
    }
    // Every int converts exactly to a double, and an integer beyond int range stays beyond it.
    double d = j.get<double>();
    // A number written as a float is accepted when it is whole: 3.0 reads as 3, while 3.5 is
    // refused.
    if (j.is_number_float() && (!std::isfinite(d) || d != std::floor(d))) {
        r.Error("expected an integer, got " + j.dump());
        return false;
    }
    const NumberRange intRange = NumberRange::From(lo, hi);
    const NumberRange& range = r.Range() ? *r.Range() : intRange;
    // The int limits are tested as well as the range, because a registered range may reach beyond
    // them and the cast below is undefined there.
    if (d < lo || d > hi || !range.Contains(d)) {
        r.Error(OutOfRange(j, range));
        return false;
    }
    out = static_cast<int>(d);
    return true;
}

// Reads a group of floats from a list or from an object with named keys. Entries that the data
// leaves out keep their present value: with a minimum of 3, the list [0.5, 0, 0] read over {1, 1,
// 1, 1} gives {0.5, 0, 0, 1}. The minimum applies to lists only; an object may name any subset of
// the keys. `keys` must hold as many names as `out` has places.
bool ReadFloats(const Json& j, std::span<float> out, size_t minCount, const char* const* keys, const char* what,
                FieldReader& r) {
    const NumberRange& range = r.Range() ? *r.Range() : kFloatDefault;
    // readOne fails either on the wrong type or on the range. The flag says that a range error was
    // already reported, so the callers below do not add a second message.
    bool outOfRange = false;
    auto readOne = [&](const Json& v, float& f) {
        if (!v.is_number()) return false;
        double d = v.get<double>();
        if (!range.Contains(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            r.Error(std::string(what) + " component " + OutOfRange(v, range));
            outOfRange = true;
            return false;
        }
        f = static_cast<float>(d);
        return true;
    };
    // Work happens on this copy, so a bad entry halfway through leaves `out` untouched. It has
    // four places, so `out` must not be longer than that.
    float values[4] = {};
    std::copy(out.begin(), out.end(), values);
    if (j.is_array()) {
        if (j.size() < minCount || j.size() > out.size()) {
            r.Error(std::string("expected ") + what + " of " + std::to_string(minCount) +
                    (minCount == out.size() ? "" : " to " + std::to_string(out.size())) + " numbers");
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i)
            if (!readOne(j[i], values[i])) {
                if (!outOfRange) r.Error(std::string("expected ") + what + " of numbers");
                return false;
            }
    } else if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            // The size of `out` stands for "no such key", as no real index reaches it.
            size_t index = out.size();
            for (size_t i = 0; i < out.size(); ++i)
                if (key == keys[i]) index = i;
            if (index == out.size()) {
                r.Error(std::string("unknown key '") + key + "' in " + what);
                return false;
            }
            if (!readOne(value, values[index])) {
                if (!outOfRange) r.Error(std::string("expected ") + what + " of numbers");
                return false;
            }
        }
    } else {
        r.Error(std::string("expected ") + what + ", got " + JsonTypeName(j));
        return false;
    }
    std::copy(values, values + out.size(), out.begin());
    return true;
}

}  // namespace detail

// ---- actions ---------------------------------------------------------------------------

bool FieldCodec<Action>::Read(const Json& j, Action& out, FieldReader& r) { return Read(j, out, r, false); }

// Unlike the number readers, this clears the output first, so a refused action ends up unset. Null
// is valid and also means unset. With `callerPassesArgument`, the data may leave out the argument
// of an operation that takes one, since Action::Invoke can supply it at call time.
bool FieldCodec<Action>::Read(const Json& j, Action& out, FieldReader& r, bool callerPassesArgument) {
    out = Action{};
    if (j.is_null()) return true;
    if (!j.is_object()) {
        r.Error(std::string("expected an action {target, operation, argument}, got ") + JsonTypeName(j));
        return false;
    }
    std::string path;
    std::string typeName;
    std::string operation;
    ActionArgument argument;
    for (const auto& [key, value] : j.items()) {
        if (key == "target" && value.is_string()) {
            path = value.get<std::string>();
        } else if (key == "component" && value.is_string()) {
            typeName = value.get<std::string>();
        } else if (key == "operation" && value.is_string()) {
            operation = value.get<std::string>();
        } else if (key == "argument") {
            // The order of the tests matters: whole numbers that fit an int stay ints, which float
            // operations accept too, and 2.5 becomes a float. Unsigned values are compared as
            // uint64_t, so 2147483647 is still an int, while 2147483648 goes on to the float test
            // and must pass its range.
            if (value.is_null()) argument = std::monostate{};
            else if (value.is_boolean()) argument = value.get<bool>();
            else if (value.is_number_integer() && value.is_number_unsigned() && value.get<uint64_t>() <= 0x7fffffffu)
                argument = static_cast<int>(value.get<uint64_t>());
            else if (value.is_number_integer() && !value.is_number_unsigned() && value.get<int64_t>() >= INT32_MIN &&
                     value.get<int64_t>() <= INT32_MAX)
                argument = static_cast<int>(value.get<int64_t>());
            else if (value.is_number() && NumberRange{}.Contains(value.get<double>()))
                argument = static_cast<float>(value.get<double>());
            else if (value.is_string()) argument = value.get<std::string>();
            else if (value.is_number()) {
                r.Error("an action's argument " + value.dump() + " is out of range (" + NumberRange{}.Describe() + ")");
                return false;
            } else {
                r.Error("an action's argument is a bool, a number or a string");
                return false;
            }
        } else if (key == "target" || key == "component" || key == "operation") {
            // String values were taken by the branches above, so these keys get here only with a
            // value of another type.
            r.Error("an action's \"" + key + "\" must be a string");
            return false;
        } else {
            r.Error("unknown key '" + key + "' in action");
            return false;
        }
    }
    if (operation.empty()) {
        r.Error("an action needs an \"operation\"");
        return false;
    }
    if (path.empty()) {
        r.Error("an action needs a \"target\"");
        return false;
    }
    // Naming the component lets a wrong type or operation be reported now. Without it, the check
    // has to wait until the target object is known.
    if (!typeName.empty()) {
        const ComponentTypeEntry* entry = ComponentRegistry::Global().Find(typeName);
        if (!entry) {
            r.Error("unknown component type '" + typeName + "' in action");
            return false;
        }
        if (!entry->FindOperation(operation)) {
            r.Error(typeName + " has no operation '" + operation + "'");
            return false;
        }
    }
    out.operation = operation;
    out.argument = argument;
    // The deferred function writes through this pointer, so the Action must stay at the same
    // address until the path is resolved. ComponentDefinition refuses actions behind accessors for
    // this reason. A reader that drops deferred work, as CodeFieldReader does, leaves the target
    // empty.
    Action* target = &out;
    // True only when the data gave no argument. The kind is then not checked here, but by
    // ComponentRegistry::Invoke when the action runs.
    const bool passed = callerPassesArgument && std::holds_alternative<std::monostate>(argument);
    r.Defer(std::move(path), [target, typeName, operation, argument, passed](SceneObject& object) -> std::string {
        ComponentRegistry& registry = ComponentRegistry::Global();
        // The first component that lists the operation, and has the named type if one was given,
        // decides the result. If the argument does not fit that one, the action fails and later
        // components are not tried.
        for (const auto& c : object.Components()) {
            if (!typeName.empty() && c->TypeName() != typeName) continue;
            const ComponentTypeEntry* entry = registry.Find(c->Type());
            const OperationInfo* op = entry ? entry->FindOperation(operation) : nullptr;
            if (!op) continue;
            // Same rules as ArgumentFits in the registry, so an int such as 2 is accepted for a
            // float operation here too.
            bool fits = passed                               ? true
                        : op->argument == ArgumentKind::None   ? std::holds_alternative<std::monostate>(argument)
                        : op->argument == ArgumentKind::Bool  ? std::holds_alternative<bool>(argument)
                        : op->argument == ArgumentKind::Int   ? std::holds_alternative<int>(argument)
                        : op->argument == ArgumentKind::Float ? std::holds_alternative<float>(argument) ||
                                                                    std::holds_alternative<int>(argument)
                                                              : std::holds_alternative<std::string>(argument);
            if (!fits) {
                // Without an operation IsSet returns false, so a failed action counts as unset.
                target->operation.clear();
                return c->TypeName() + "." + operation + " takes " + ArgumentKindName(op->argument);
            }
            target->target.Reset(c.get());
            return {};
        }
        target->operation.clear();
        std::string where = typeName.empty() ? "no component" : "no " + typeName;
        return where + " with operation '" + operation + "' on '" + ObjectPath(object) + "'";
    });
    return true;
}

Json FieldCodec<Action>::Write(const Action& v) {
    // Read turns this null back into an unset action.
    if (!v.IsSet()) return nullptr;
    Json j = Json::object();
    Component* c = v.target.Get();
    j["target"] = c ? Json(ObjectPath(c->GetObject())) : Json(nullptr);
    // Keeps the choice of component when the data is read again, even if an earlier component on
    // the object has an operation of the same name.
    if (c) j["component"] = c->TypeName();
    j["operation"] = v.operation;
    std::visit(
        [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            // An empty argument writes no key, which Read takes as having none.
            if constexpr (!std::is_same_v<A, std::monostate>) j["argument"] = a;
        },
        v.argument);
    return j;
}

void FieldCodec<Action>::Copy(const Action& s, Action& d, FieldCopier& c) {
    d.operation = s.operation;
    d.argument = s.argument;
    Component* t = s.target.Get();
    // Remap decides which component the copied action calls. The target becomes null when the
    // source's target is gone or the remapped result is not a Component.
    d.target.Reset(t ? dynamic_cast<Component*>(c.Remap(t)) : nullptr);
}

}  // namespace Orvel
