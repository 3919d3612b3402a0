#pragma once
// The registry of component types that data can name: each type's name, factory, fields and
// the operations that actions and animation events may call.
//
// Registration sits beside the class, in its .cpp, and runs at start-up:
//
//     ORVEL_REGISTER_COMPONENT(SceneLoader) {
//         type.Field("sceneNames", &SceneLoader::sceneNames);
//         type.Field("delayFrames", &SceneLoader::delayFrames);
//         type.Operation("Reload", &SceneLoader::Reload);
//     }
//
// A field's default is the member's initial value in a freshly made component. Field types:
// bool, int, float, std::string, Vec2, Vec3, Color, enums (named through EnumNames, see
// FieldCodec.h), Ref<SceneObject>, Ref<Transform>, Ref<SomeComponent or interface>,
// Asset<T> (by name through the AssetCatalogue), Action, and std::vector of any of these.
// A type derived from a registered type takes the base's fields with type.Inherit<Base>().
// State kept behind a setter is registered with its accessors: type.Field("size", &Box::Size, &Box::SetSize).
// A number field whose values have a narrower sane range than the defaults (finite, within 1e6 of
// zero; any int) says so right after it: .Field("radius", ...).Range(NumberRange::From(0, 1e4)).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/data/Action.h"
#include "platform/data/FieldCodec.h"
#include "platform/scene/Component.h"

namespace Orvel {

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    // Reads the value into the component; false when refused (already reported).
    std::function<bool(Component&, const Json&, FieldReader&)> read;
    std::function<Json(const Component&)> write;
    std::function<void(const Component& from, Component& to, FieldCopier&)> copy;
    // The value a freshly made component has.
    Json defaultValue;
    // The numbers the field accepts, when narrower than its number type's defaults (NumberRange).
    std::optional<NumberRange> range;
    // The names an enum field (or a list of enums) reads, for listings and the fuzzer's dictionary.
    std::vector<std::string_view> names;
};

enum class ArgumentKind { None, Bool, Int, Float, String };

struct OperationInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    std::function<void(Component&, const ActionArgument&)> call;
};

const char* ArgumentKindName(ArgumentKind kind);

class ComponentTypeEntry {
public:
    const std::string& Name() const { return info_->name; }
    const ComponentTypeInfo& Info() const { return *info_; }
    std::unique_ptr<Component> Create() const { return factory_(); }

    const std::vector<FieldInfo>& Fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    const std::vector<OperationInfo>& Operations() const { return operations_; }
    const OperationInfo* FindOperation(std::string_view name) const;

private:
    friend class ComponentRegistry;
    template <class T>
    friend class ComponentDefinition;
    const ComponentTypeInfo* info_ = nullptr;
    std::type_index type_ = typeid(void);
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
};

// What a registration body fills in.
template <class T>
class ComponentDefinition {
public:
    explicit ComponentDefinition(ComponentTypeEntry& entry) : entry_(entry) {}

    template <class C, class M>
    ComponentDefinition& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base of it");
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldCodec<M>::kKind;
        f.names = NamesOf<M>();
        f.read = [member](Component& c, const Json& j, FieldReader& r) {
            return FieldCodec<M>::Read(j, static_cast<C&>(static_cast<T&>(c)).*member, r);
        };
        f.write = [member](const Component& c) {
            return FieldCodec<M>::Write(static_cast<const C&>(static_cast<const T&>(c)).*member);
        };
        f.copy = [member](const Component& from, Component& to, FieldCopier& copier) {
            FieldCodec<M>::Copy(static_cast<const C&>(static_cast<const T&>(from)).*member,
                                static_cast<C&>(static_cast<T&>(to)).*member, copier);
        };
        Add(std::move(f));
        return *this;
    }

    // A field read and written through the type's accessors, for state whose setter does more than
    // store (rebuilds a shape, tells a body). Reading starts from the getter's value and hands the
    // result to the setter; a refused value leaves the setter uncalled.
    template <class C, class G, class D, class S>
    ComponentDefinition& Field(std::string name, G (C::*get)() const, void (D::*set)(S)) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<D, T>,
                      "the accessors must belong to the type or a base of it");
        using M = std::remove_cvref_t<G>;
        static_assert(std::is_same_v<M, std::remove_cvref_t<S>>, "getter and setter must take the same type");
        // References resolve after the whole file is read, into the member itself: a value passed
        // through a setter would be gone by then.
        constexpr FieldKind kind = FieldCodec<M>::kKind;
        static_assert(!(kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef || kind == FieldKind::Action ||
                        kind == FieldKind::List) ||
                          IsPlainList<M>::value,
                      "reference fields need a member, not accessors");
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldCodec<M>::kKind;
        f.names = NamesOf<M>();
        f.read = [get, set](Component& c, const Json& j, FieldReader& r) {
            T& self = static_cast<T&>(c);
            M value = (static_cast<const C&>(self).*get)();
            if (!FieldCodec<M>::Read(j, value, r)) return false;
            (static_cast<D&>(self).*set)(std::move(value));
            return true;
        };
        f.write = [get](const Component& c) {
            return FieldCodec<M>::Write((static_cast<const C&>(static_cast<const T&>(c)).*get)());
        };
        f.copy = [get, set](const Component& from, Component& to, FieldCopier& copier) {
            M value{};
            FieldCodec<M>::Copy((static_cast<const C&>(static_cast<const T&>(from)).*get)(), value, copier);
            (static_cast<D&>(static_cast<T&>(to)).*set)(std::move(value));
        };
        Add(std::move(f));
        return *this;
    }

    template <class C, class R>
    ComponentDefinition& Operation(std::string name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        OperationInfo op{std::move(name), ArgumentKind::None,
                         [fn](Component& c, const ActionArgument&) { (static_cast<C&>(static_cast<T&>(c)).*fn)(); }};
        entry_.operations_.push_back(std::move(op));
        return *this;
    }
    template <class C, class R, class A>
    ComponentDefinition& Operation(std::string name, R (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Arg = std::remove_cvref_t<A>;
        OperationInfo op;
        op.name = std::move(name);
        op.argument = KindOf<Arg>();
        op.call = [fn](Component& c, const ActionArgument& a) {
            (static_cast<C&>(static_cast<T&>(c)).*fn)(Convert<Arg>(a));
        };
        entry_.operations_.push_back(std::move(op));
        return *this;
    }

    // The range of the field registered just before; data outside it is refused with an error.
    ComponentDefinition& Range(NumberRange range) {
        if (last_ < entry_.fields_.size()) entry_.fields_[last_].range = range;
        return *this;
    }

    // Takes the fields and operations of a registered base type.
    template <class Base>
    ComponentDefinition& Inherit();

private:
    void Add(FieldInfo f);
    size_t last_ = static_cast<size_t>(-1);

    // Lists of values that hold no references (points, numbers, names) may go through accessors.
    template <class M>
    struct IsPlainList : std::false_type {};
    template <class E>
    struct IsPlainList<std::vector<E>>
        : std::bool_constant<FieldCodec<E>::kKind != FieldKind::ObjectRef && FieldCodec<E>::kKind != FieldKind::ComponentRef &&
                             FieldCodec<E>::kKind != FieldKind::Action && FieldCodec<E>::kKind != FieldKind::List> {};

    template <class M>
    static std::vector<std::string_view> NamesOf() {
        std::vector<std::string_view> names;
        if constexpr (std::is_enum_v<M>) {
            for (const auto& entry : EnumNames(M{})) names.push_back(entry.name);
        } else if constexpr (IsVector<M>::value) {
            if constexpr (std::is_enum_v<typename M::value_type>)
                for (const auto& entry : EnumNames(typename M::value_type{})) names.push_back(entry.name);
        }
        return names;
    }
    template <class M>
    struct IsVector : std::false_type {};
    template <class E>
    struct IsVector<std::vector<E>> : std::true_type {};

    template <class Arg>
    static constexpr ArgumentKind KindOf() {
        if constexpr (std::is_same_v<Arg, bool>) return ArgumentKind::Bool;
        else if constexpr (std::is_same_v<Arg, int>) return ArgumentKind::Int;
        else if constexpr (std::is_same_v<Arg, float>) return ArgumentKind::Float;
        else if constexpr (std::is_same_v<Arg, std::string>) return ArgumentKind::String;
        else static_assert(sizeof(Arg) == 0, "operations take no argument or one bool, int, float or string");
    }
    template <class Arg>
    static Arg Convert(const ActionArgument& a) {
        if constexpr (std::is_same_v<Arg, float>) {
            if (const int* i = std::get_if<int>(&a)) return static_cast<float>(*i);
        }
        const Arg* v = std::get_if<Arg>(&a);
        return v ? *v : Arg{};
    }

    ComponentTypeEntry& entry_;
};

class ComponentRegistry {
public:
    // The process-wide registry that the registration macro fills.
    static ComponentRegistry& Global();

    // Records a type and the body that describes it; the body runs on first look-up.
    template <class T>
    bool Register(void (*describe)(ComponentDefinition<T>&)) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>, "a registered component needs a default constructor");
        Pending p;
        p.info = &ComponentTypeInfo::Of<T>();
        p.type = typeid(T);
        p.build = [describe](ComponentTypeEntry& entry) {
            entry.factory_ = [] { return std::unique_ptr<Component>(new T()); };
            ComponentDefinition<T> definition(entry);
            describe(definition);
            T sample;
            for (FieldInfo& f : entry.fields_) f.defaultValue = f.write(sample);
        };
        return AddPending(std::move(p));
    }

    // By the registered name (the class name without namespaces); null when unknown.
    const ComponentTypeEntry* Find(std::string_view name);
    const ComponentTypeEntry* Find(const ComponentTypeInfo& info) { return Find(info.name); }
    template <class T>
    const ComponentTypeEntry* Find() {
        return Find(ComponentTypeInfo::Of<T>());
    }
    std::vector<std::string> TypeNames() const;

    // Calls an operation the component's type lists. False with a reason when refused.
    bool Invoke(Component& component, std::string_view operation, const ActionArgument& argument,
                std::string* error = nullptr);

private:
    struct Pending {
        const ComponentTypeInfo* info = nullptr;
        std::type_index type = typeid(void);
        std::function<void(ComponentTypeEntry&)> build;
    };
    struct Slot {
        Pending pending;
        std::unique_ptr<ComponentTypeEntry> entry;
        bool building = false;
    };
    bool AddPending(Pending p);
    const ComponentTypeEntry* Build(Slot& slot);

    // Looked up by string_view without making a string: actions call through here every time they run.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, Slot, NameHash, std::equal_to<>> types_;
    std::vector<std::string> conflicts_;
};

template <class T>
void ComponentDefinition<T>::Add(FieldInfo f) {
    for (size_t i = 0; i < entry_.fields_.size(); ++i)
        if (entry_.fields_[i].name == f.name) {
            entry_.fields_[i] = std::move(f);  // a derived type's own registration wins over the inherited one
            last_ = i;
            return;
        }
    last_ = entry_.fields_.size();
    entry_.fields_.push_back(std::move(f));
}

template <class T>
template <class Base>
ComponentDefinition<T>& ComponentDefinition<T>::Inherit() {
    static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>);
    // The base's accessors cast Component& to Base&, which is right for a T as well.
    if (const ComponentTypeEntry* base = ComponentRegistry::Global().Find<Base>()) {
        for (const FieldInfo& f : base->Fields()) Add(f);
        for (const OperationInfo& op : base->Operations()) entry_.operations_.push_back(op);
    }
    return *this;
}

}  // namespace Orvel

#define ORVEL_REGISTER_COMPONENT_AS(Type, fn)                                                   \
    static void fn(::Orvel::ComponentDefinition<Type>& type);                                    \
    [[maybe_unused]] static const bool ORVEL_DATA_CONCAT(fn, Registered) =                      \
        ::Orvel::ComponentRegistry::Global().Register<Type>(&fn);                               \
    static void fn([[maybe_unused]] ::Orvel::ComponentDefinition<Type>& type)
// Registers a component type; the braces that follow describe it through `type`.
#define ORVEL_REGISTER_COMPONENT(Type) ORVEL_REGISTER_COMPONENT_AS(Type, ORVEL_DATA_CONCAT(OrvelDescribe_, __LINE__))
