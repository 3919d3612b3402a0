#pragma once
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/foundation/ISystem.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/services/Services.h"

namespace Orvel::Core {

// Thrown when the service registry's invariants are broken.
class SystemManagerError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The registry of scene services, one per type key, kept by the running world (two worlds never
// see each other's). Services register themselves and must remove themselves; the registry is
// not cleared when scenes load or unload.
class SystemManager {
public:
    // Stores the service under the key T (the type argument, not the object's run-time type).
    // Throws "System already added type: <T>" when the key is taken; the registry is then unchanged.
    // Entries are checked weak references, which only engine objects (components) can back: any
    // other key type is refused when the call is compiled.
    template <class T>
        requires std::is_base_of_v<Object, T> && std::is_base_of_v<ISystem, T>
    static void Add(T* system) {
        Ref<ISystem>& entry = Slot<T>();
        if (entry.IsAlive()) throw SystemManagerError("System already added type: " + ShortTypeName(typeid(T)));
        entry = Ref<ISystem>(static_cast<ISystem*>(system));
    }

    // Stores the service under an interface it implements, for a layer that knows the interface
    // and not the type behind it (the travel and the trains it drives). Get<Key> then finds it.
    template <class Key, class T>
        requires std::is_base_of_v<Key, T> && std::is_base_of_v<Object, T> && std::is_base_of_v<ISystem, T>
    static void AddAs(T* system) {
        Ref<ISystem>& entry = Slot<Key>();
        if (entry.IsAlive()) throw SystemManagerError("System already added type: " + ShortTypeName(typeid(Key)));
        entry = Ref<ISystem>(static_cast<ISystem*>(system));
    }
    template <class Key, class T>
        requires std::is_base_of_v<Key, T> && std::is_base_of_v<ISystem, T>
    static void RemoveAs(T* system) {
        Ref<ISystem>* entry = FindSlot<Key>();
        if (!entry) return;
        if (!entry->IsAlive() || entry->Get() == static_cast<ISystem*>(system)) entry->Reset();
    }

    // Removes the entry under T, only if it is this very service.
    template <class T>
    static void Remove(T* system) {
        Ref<ISystem>* entry = FindSlot<T>();
        if (!entry) return;
        if (!entry->IsAlive() || entry->Get() == static_cast<ISystem*>(system)) entry->Reset();
    }

    template <class T>
    static bool Has() {
        const Ref<ISystem>* entry = FindSlot<T>();
        return entry && entry->IsAlive();
    }

    // Throws "No system of type: <T>" when missing, unless throwOnMissing is false (then null).
    template <class T>
    static T* Get(bool throwOnMissing = true) {
        const Ref<ISystem>* entry = FindSlot<T>();
        ISystem* found = entry ? entry->Get() : nullptr;
        if (!found) {
            if (throwOnMissing) throw SystemManagerError("No system of type: " + ShortTypeName(typeid(T)));
            return nullptr;
        }
        return dynamic_cast<T*>(found);
    }

private:
    // One world's entries, indexed by a dense id per key type. A destroyed service that never
    // removed itself reads as missing rather than dangling.
    struct Registry : Service {
        std::vector<Ref<ISystem>> entries;
    };
    static size_t NextKeyId();
    template <class T>
    static size_t KeyId() {
        static const size_t id = NextKeyId();
        return id;
    }
    template <class T>
    static Ref<ISystem>* FindSlot() {
        Registry* registry = Running(false);
        const size_t id = KeyId<T>();
        return registry && id < registry->entries.size() ? &registry->entries[id] : nullptr;
    }
    template <class T>
    static Ref<ISystem>& Slot() {
        Registry& registry = *Running(true);
        const size_t id = KeyId<T>();
        if (id >= registry.entries.size()) registry.entries.resize(id + 1);
        return registry.entries[id];
    }
    // Throws when asked to and no world is running.
    static Registry* Running(bool required);
};

}  // namespace Orvel::Core
