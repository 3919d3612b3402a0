#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneHost.h"
#include "platform/scene/Transform.h"

namespace Orvel {

class Scene;
class World;

// A node of the scene hierarchy: a name, a layer, active flags, a transform, components and
// ordered children. It owns its children and its components.
class SceneObject final : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activating runs the creation and enabled calls of the components that now become active.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    SceneObject* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }
    World* GetWorld() const;
    bool IsDestroyPending() const { return destroyPending_; }

    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Makes a child at the end of the child list, active, at the local origin.
    SceneObject& CreateChild(std::string name);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), ComponentTypeInfo::Of<T>());
        return ref;
    }
    // Adds a component made elsewhere (for instance by the data loader's factory).
    Component& AddComponent(std::unique_ptr<Component> component, const ComponentTypeInfo& type);

    // Look-ups by type skip components removed at once.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->hidden_) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->hidden_) out.push_back(t);
    }
    // Depth first in child order, this object first. Inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = true) const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInParent(std::vector<T*>& out) const {
        for (const SceneObject* o = this; o; o = o->parent_) o->GetComponents<T>(out);
    }

    // Finds a descendant by a path of names separated by '/'.
    SceneObject* Find(std::string_view path) const;

private:
    friend class World;
    friend class Scene;
    friend class Transform;
    friend class Component;

    SceneObject(SceneHost& host, std::string name);
    void Attach(std::unique_ptr<Component> component, const ComponentTypeInfo& type);
    void SetParentInternal(SceneObject* parent, Scene* scene, int index);
    std::unique_ptr<SceneObject> DetachFromOwner();
    void UpdateHierarchyActive(bool parentActive);
    void RefreshActive();
    // Sets the new state on this object and every descendant it changes for, listing them in
    // hierarchy order.
    void MarkHierarchyActive(bool active, std::vector<Ref<SceneObject>>& changed);
    void GoLive();
    void GoDormant();
    void SetSceneRecursive(Scene* scene);
    // Appends this object's components to the host's component walk; returns where they begin.
    size_t SnapshotComponents();

    SceneHost* host_;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    Transform transform_;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Orvel
