#pragma once
// Copies of subtrees. Every component is copied through its registered fields: references that
// point inside the copied subtree point into the copy, references outside stay as they are.
// The copy's name, layer, active flags, local pose and enabled flags follow the original. An
// active copy gets its creation and enabled calls inside the call.
#include "platform/data/Asset.h"
#include "platform/data/Template.h"
#include "platform/math/Vec3.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

// Under the parent (or at the root of the active scene) with the original's local values.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
// At a world position and rotation about z.
SceneObject& Instantiate(const SceneObject& original, Vec3 position, float rotation, SceneObject* parent = nullptr);

SceneObject& Instantiate(const Template& original, SceneObject* parent = nullptr);
SceneObject& Instantiate(const Template& original, Vec3 position, float rotation, SceneObject* parent = nullptr);

// The copy's component that corresponds to the original's.
template <class T>
T& Instantiate(const T& original, SceneObject* parent = nullptr)
    requires std::is_base_of_v<Component, T>;

namespace detail {
// The copy and the copy of one object of the original subtree inside it.
struct InstantiateResult {
    SceneObject* root = nullptr;
    Component* component = nullptr;
};
InstantiateResult InstantiateWith(const SceneObject& original, const Vec3* position, const float* rotation,
                                  SceneObject* parent, const Component* find);
}  // namespace detail

template <class T>
T& Instantiate(const T& original, SceneObject* parent)
    requires std::is_base_of_v<Component, T>
{
    auto result = detail::InstantiateWith(original.GetObject(), nullptr, nullptr, parent, &original);
    return *dynamic_cast<T*>(result.component);
}

}  // namespace Orvel
