#pragma once
#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/scene/Object.h"

namespace Orvel {

// A checked weak reference. Reads as empty once its target is destroyed.
// T may be an Object type or an interface implemented by a component.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : slot_(other.slot_), generation_(other.generation_), ptr_(other.ptr_) {}

    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (!target) {
            slot_ = 0;
            generation_ = 0;
            return;
        }
        const Object* owner = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            owner = target;
        } else {
            owner = dynamic_cast<const Object*>(target);
        }
        if (!owner) {
            ptr_ = nullptr;
            slot_ = 0;
            generation_ = 0;
            return;
        }
        slot_ = owner->Slot();
        generation_ = owner->Generation();
    }

    T* Get() const { return ptr_ && ObjectSlots::IsAlive(slot_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    // Two references are equal when they name the same target (both empty counts as equal).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    T* ptr_ = nullptr;
};

}  // namespace Orvel
