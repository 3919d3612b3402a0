#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/world/World.h"

namespace Orvel {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
}

World* SceneObject::GetWorld() const { return world_; }

SceneObject& SceneObject::CreateChild(std::string name) { return world_->CreateObject(std::move(name), this); }

Component& SceneObject::AddComponent(std::unique_ptr<Component> component, const ComponentTypeInfo& type) {
    Component& ref = *component;
    Attach(std::move(component), type);
    return ref;
}

void SceneObject::Attach(std::unique_ptr<Component> component, const ComponentTypeInfo& type) {
    Component& c = *component;
    c.object_ = this;
    c.type_ = &type;
    components_.push_back(std::move(component));
    if (!activeInHierarchy_) return;
    world_->CreateComponent(c);
    if (activeInHierarchy_ && c.enabled_ && !c.live_ && !c.removing_) world_->EnableComponent(c);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void SceneObject::RefreshActive() {
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->loaded_);
    UpdateHierarchyActive(parentActive);
}

void SceneObject::UpdateHierarchyActive(bool parentActive) {
    bool active = parentActive && activeSelf_;
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    if (active) {
        GoLive();
    } else {
        GoDormant();
    }
    // A call above may have changed this object's state again; children follow what it is now.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateHierarchyActive(activeInHierarchy_);
}

void SceneObject::GoLive() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.removing_) continue;
        if (!c.created_) world_->CreateComponent(c);
        if (!activeInHierarchy_) return;
        if (c.enabled_ && !c.live_) world_->EnableComponent(c);
        if (!activeInHierarchy_) return;
    }
}

void SceneObject::GoDormant() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.live_) world_->DisableComponent(c);
        world_->routines_.StopAllOwnedBy(c);
    }
}

std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    return self;
}

void SceneObject::SetParentInternal(SceneObject* parent, Scene* scene, int index) {
    std::unique_ptr<SceneObject> self = (parent_ || scene_) ? DetachFromOwner() : nullptr;
    auto& list = parent ? parent->children_ : scene->roots_;
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    if (self) list.insert(list.begin() + index, std::move(self));
    parent_ = parent;
    SetSceneRecursive(scene);
    transform_.MarkDirty();
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

}  // namespace Orvel
