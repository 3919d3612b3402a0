#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Orvel {

class Component;
class Collider;
struct Collision;

// The component calls a type can override. Only types that override a call are visited for it.
enum ComponentCall : uint32_t {
    kCallCreate = 1u << 0,
    kCallEnable = 1u << 1,
    kCallFirstFrame = 1u << 2,
    kCallUpdate = 1u << 3,
    kCallLateUpdate = 1u << 4,
    kCallPhysicsStep = 1u << 5,
    kCallDisable = 1u << 6,
    kCallDestroy = 1u << 7,
    kCallTriggerEnter = 1u << 8,
    kCallTriggerExit = 1u << 9,
    kCallCollisionEnter = 1u << 10,
    kCallCollisionExit = 1u << 11,
    kCallApplicationFocus = 1u << 12,
};

// The class name without namespaces, as log lines and error messages use it.
std::string ShortTypeName(const std::type_info& type);

struct ComponentTypeInfo {
    std::string name;
    uint32_t calls = 0;
    // Lower runs earlier within a frame phase.
    int executionOrder = 0;

    template <class T>
    static const ComponentTypeInfo& Of();
};

namespace detail {

template <class T, class = void>
struct ExecutionOrderOf {
    static constexpr int value = 0;
};
template <class T>
struct ExecutionOrderOf<T, std::void_t<decltype(T::kExecutionOrder)>> {
    static constexpr int value = T::kExecutionOrder;
};

// A call counts as overridden when the member found through T is not Component's own.
template <class Sig>
using ComponentMember = Sig Component::*;
#define ORVEL_OVERRIDES(T, Member, Sig) (!std::is_same_v<decltype(&T::Member), ComponentMember<Sig>>)

template <class T>
uint32_t CallsOf() {
    uint32_t calls = 0;
    if (ORVEL_OVERRIDES(T, OnCreate, void())) calls |= kCallCreate;
    if (ORVEL_OVERRIDES(T, OnEnable, void())) calls |= kCallEnable;
    if (ORVEL_OVERRIDES(T, OnFirstFrame, void())) calls |= kCallFirstFrame;
    if (ORVEL_OVERRIDES(T, OnUpdate, void())) calls |= kCallUpdate;
    if (ORVEL_OVERRIDES(T, OnLateUpdate, void())) calls |= kCallLateUpdate;
    if (ORVEL_OVERRIDES(T, OnPhysicsStep, void())) calls |= kCallPhysicsStep;
    if (ORVEL_OVERRIDES(T, OnDisable, void())) calls |= kCallDisable;
    if (ORVEL_OVERRIDES(T, OnDestroy, void())) calls |= kCallDestroy;
    if (ORVEL_OVERRIDES(T, OnTriggerEnter, void(Collider&))) calls |= kCallTriggerEnter;
    if (ORVEL_OVERRIDES(T, OnTriggerExit, void(Collider&))) calls |= kCallTriggerExit;
    if (ORVEL_OVERRIDES(T, OnCollisionEnter, void(const Collision&))) calls |= kCallCollisionEnter;
    if (ORVEL_OVERRIDES(T, OnCollisionExit, void(const Collision&))) calls |= kCallCollisionExit;
    if (ORVEL_OVERRIDES(T, OnApplicationFocus, void(bool))) calls |= kCallApplicationFocus;
    return calls;
}

#undef ORVEL_OVERRIDES

}  // namespace detail

template <class T>
const ComponentTypeInfo& ComponentTypeInfo::Of() {
    static const ComponentTypeInfo info{ShortTypeName(typeid(T)), detail::CallsOf<T>(),
                                        detail::ExecutionOrderOf<T>::value};
    return info;
}

}  // namespace Orvel
