/*
 * Holds the component types that data can name and calls their operations. Registration only
 * stores a description under the type's name; the first Find runs it through Build and keeps the
 * finished entry for later look-ups. Calls from data start in Action::Invoke, which resolves the
 * target and chooses the argument, and then pass through ComponentRegistry::Invoke, which checks
 * the operation and the argument's kind.
 */
#include "platform/data/ComponentRegistry.h"

#include "platform/scene/GuardedCall.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace Orvel {

const char* ArgumentKindName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None: return "no argument";
        case ArgumentKind::Bool: return "a bool";
        case ArgumentKind::Int: return "an integer";
        case ArgumentKind::Float: return "a number";
        case ArgumentKind::String: return "a string";
    }
    return "?";
}

// Names are unique here, since ComponentDefinition::Add replaces an earlier field of the same
// name.
const FieldInfo* ComponentTypeEntry::FindField(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const OperationInfo* ComponentTypeEntry::FindOperation(std::string_view name) const {
    // Later entries (a derived type's own) win over inherited ones.
    for (auto it = operations_.rbegin(); it != operations_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

bool ComponentRegistry::AddPending(Pending p) {
    // Runs during static initialisation: nothing may be logged yet, conflicts are kept for later.
    auto it = types_.find(p.info->name);
    if (it != types_.end()) {
        // The same type registered twice is dropped quietly; only a different type under a taken
        // name is a conflict. Either way the first registration stays.
        if (it->second.pending.type != p.type) conflicts_.push_back(p.info->name);
        return false;
    }
    std::string name = p.info->name;
    Slot slot;
    slot.pending = std::move(p);
    types_.emplace(std::move(name), std::move(slot));
    return true;
}

const ComponentTypeEntry* ComponentRegistry::Build(Slot& slot) {
    if (slot.entry) return slot.entry.get();
    if (slot.building) return nullptr;  // a type that inherits from itself
    // Set before the description runs, because Inherit looks up the base through Find and can come
    // back to this slot.
    slot.building = true;
    auto entry = std::make_unique<ComponentTypeEntry>();
    entry->info_ = slot.pending.info;
    entry->type_ = slot.pending.type;
    // Fills in the factory, fields and operations, then constructs one sample component to read
    // the default values. A type's constructor therefore runs at its first look-up.
    slot.pending.build(*entry);
    slot.entry = std::move(entry);
    slot.building = false;
    return slot.entry.get();
}

const ComponentTypeEntry* ComponentRegistry::Find(std::string_view name) {
    if (!conflicts_.empty()) {
        // Conflicts kept by AddPending are reported by the next look-up and then cleared, so each
        // is logged once.
        for (const std::string& c : conflicts_)
            Log::Error("Two component types are registered under the name '", c, "'; the second is ignored");
        conflicts_.clear();
    }
    auto it = types_.find(name);
    if (it == types_.end()) return nullptr;
    return Build(it->second);
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, slot] : types_) names.push_back(name);
    // The hash map has no useful order; sorting keeps listings the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

namespace {
// Kinds must match exactly, except that an int fits a float operation: 3 is accepted and Convert
// hands it over as 3.0f. A float never fits an integer operation, not even 2.0.
bool ArgumentFits(ArgumentKind kind, const ActionArgument& a) {
    switch (kind) {
        case ArgumentKind::None: return std::holds_alternative<std::monostate>(a);
        case ArgumentKind::Bool: return std::holds_alternative<bool>(a);
        case ArgumentKind::Int: return std::holds_alternative<int>(a);
        case ArgumentKind::Float: return std::holds_alternative<float>(a) || std::holds_alternative<int>(a);
        case ArgumentKind::String: return std::holds_alternative<std::string>(a);
    }
    return false;
}
}  // namespace

bool ComponentRegistry::Invoke(Component& component, std::string_view operation, const ActionArgument& argument,
                               std::string* error) {
    const ComponentTypeEntry* entry = Find(component.Type());
    const OperationInfo* op = entry ? entry->FindOperation(operation) : nullptr;
    if (!op) {
        if (error) *error = component.TypeName() + " has no operation '" + std::string(operation) + "'";
        return false;
    }
    if (!ArgumentFits(op->argument, argument)) {
        if (error) *error = component.TypeName() + "." + op->name + " takes " + ArgumentKindName(op->argument);
        return false;
    }
    GuardedCall(component, op->name.c_str(), [&] { op->call(component, argument); });
    // True means the call was accepted. Whatever the operation itself returned was dropped by the
    // stored wrapper.
    return true;
}

bool Action::Invoke() const { return Invoke(ActionArgument{}); }

bool Action::Invoke(const ActionArgument& passed) const {
    Component* c = target.Get();
    if (!c) {
        // An action that was never set also has no target, so it returns false without a warning.
        if (!operation.empty()) Log::Warning("Action target is gone: ", operation);
        return false;
    }
    const ActionArgument* use = &argument;
    // The action's own argument wins: with 2 stored and 0.5 passed, the operation gets 2. With
    // nothing stored it gets 0.5.
    if (std::holds_alternative<std::monostate>(argument) && !std::holds_alternative<std::monostate>(passed)) {
        const ComponentTypeEntry* entry = ComponentRegistry::Global().Find(c->Type());
        const OperationInfo* op = entry ? entry->FindOperation(operation) : nullptr;
        // For an operation without an argument the passed value is left out, as ArgumentFits would
        // refuse it. An unknown operation is left for the registry's Invoke to report.
        if (op && op->argument != ArgumentKind::None) use = &passed;
    }
    std::string error;
    if (!ComponentRegistry::Global().Invoke(*c, operation, *use, &error)) {
        Log::Warning("Action refused: ", error);
        return false;
    }
    return true;
}

}  // namespace Orvel
