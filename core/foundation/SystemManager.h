#pragma once
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "core/foundation/ISystem.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

// Thrown when the service registry's invariants are broken.
class SystemManagerError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The process-wide registry of scene services, one per type key. Services register themselves
// and must remove themselves; the registry is not cleared when scenes load or unload.
class SystemManager {
public:
    // Stores the service under the key T (the type argument, not the object's run-time type).
    // Throws "System already added type: <T>" when the key is taken; the registry is then unchanged.
    template <class T>
    static void Add(T* system) {
        auto& systems = Systems();
        auto it = systems.find(typeid(T));
        if (it != systems.end() && it->second.IsAlive())
            throw SystemManagerError("System already added type: " + ShortTypeName(typeid(T)));
        systems[typeid(T)] = Ref<ISystem>(static_cast<ISystem*>(system));
    }

    // Removes the entry under T, only if it is this very service.
    template <class T>
    static void Remove(T* system) {
        auto& systems = Systems();
        auto it = systems.find(typeid(T));
        if (it == systems.end()) return;
        if (!it->second.IsAlive() || it->second.Get() == static_cast<ISystem*>(system)) systems.erase(it);
    }

    template <class T>
    static bool Has() {
        auto& systems = Systems();
        auto it = systems.find(typeid(T));
        return it != systems.end() && it->second.IsAlive();
    }

    // Throws "No system of type: <T>" when missing, unless throwOnMissing is false (then null).
    template <class T>
    static T* Get(bool throwOnMissing = true) {
        auto& systems = Systems();
        auto it = systems.find(typeid(T));
        ISystem* found = it == systems.end() ? nullptr : it->second.Get();
        if (!found) {
            if (throwOnMissing) throw SystemManagerError("No system of type: " + ShortTypeName(typeid(T)));
            return nullptr;
        }
        return dynamic_cast<T*>(found);
    }

private:
    // A destroyed service that never removed itself reads as missing rather than dangling.
    static std::unordered_map<std::type_index, Ref<ISystem>>& Systems();
};

}  // namespace Orvel::Core
