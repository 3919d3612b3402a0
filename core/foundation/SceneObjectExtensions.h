#pragma once
#include <array>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

// Look-ups of components by an interface they implement.
class SceneObjectExtensions {
public:
    // The first component of the object, in component order, that implements T; null if none.
    template <class T>
    static T* GetNonComponent(const SceneObject& object) {
        for (const auto& c : object.Components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsHidden()) return t;
        return nullptr;
    }

    // Calls onComponent for every component implementing T, in component order. The list is
    // taken before the first call, so a callback that adds or removes components doesn't change it.
    // Does nothing for a missing or destroyed object.
    template <class T, class F>
    static void GetNonComponents(const Ref<SceneObject>& object, F&& onComponent) {
        SceneObject* o = object.Get();
        if (!o || o->IsDestroyPending()) return;
        constexpr size_t kInline = 16;
        std::array<Ref<T>, kInline> inlineFound;
        std::vector<Ref<T>> moreFound;
        size_t count = 0;
        for (const auto& c : o->Components()) {
            auto* t = dynamic_cast<T*>(c.get());
            if (!t || c->IsHidden()) continue;
            if (count < kInline) inlineFound[count] = Ref<T>(t);
            else moreFound.emplace_back(t);
            ++count;
        }
        for (size_t i = 0; i < count; ++i) {
            T* t = i < kInline ? inlineFound[i].Get() : moreFound[i - kInline].Get();
            if (t) onComponent(*t);
        }
    }
    template <class T, class F>
    static void GetNonComponents(SceneObject* object, F&& onComponent) {
        GetNonComponents<T>(Ref<SceneObject>(object), std::forward<F>(onComponent));
    }
};

template <class T>
T* GetNonComponent(const SceneObject& object) {
    return SceneObjectExtensions::GetNonComponent<T>(object);
}
template <class T, class F>
void GetNonComponents(const Ref<SceneObject>& object, F&& onComponent) {
    SceneObjectExtensions::GetNonComponents<T>(object, std::forward<F>(onComponent));
}

}  // namespace Orvel::Core
