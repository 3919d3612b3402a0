#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/scene/Scene.h"

namespace Orvel {

SceneObject::SceneObject(SceneHost& host, std::string name) : host_(&host), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
}

World* SceneObject::GetWorld() const { return &host_->HostWorld(); }

SceneObject& SceneObject::CreateChild(std::string name) { return host_->CreateObject(std::move(name), this); }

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
    const Ref<Component> added(&c);
    host_->CreateComponent(c);
    if (added && activeInHierarchy_ && c.enabled_ && !c.live_ && !c.removing_) host_->EnableComponent(c);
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
    const bool active = parentActive && activeSelf_;
    if (active == activeInHierarchy_) return;
    // The whole subtree takes its new state first; then the calls run in hierarchy order over
    // that list, each only while its object is still in that state. A call that moves, activates,
    // deactivates or destroys objects therefore cannot make the walk skip or repeat one: an object
    // moved away is left to the walk its move started, one moved in got its calls from its move.
    SceneHost& host = *host_;
    const size_t begin = host.objectWalk_.size();
    MarkHierarchyActive(active, host.objectWalk_);
    const size_t end = host.objectWalk_.size();
    for (size_t i = begin; i < end; ++i) {
        SceneObject* o = host.objectWalk_[i].Get();
        if (!o || o->activeInHierarchy_ != active) continue;
        if (active) o->GoLive();
        else o->GoDormant();
    }
    host.objectWalk_.resize(begin);
}

void SceneObject::MarkHierarchyActive(bool active, std::vector<Ref<SceneObject>>& changed) {
    activeInHierarchy_ = active;
    changed.emplace_back(this);
    for (const auto& child : children_)
        if ((active && child->activeSelf_) != child->activeInHierarchy_) child->MarkHierarchyActive(active, changed);
}

size_t SceneObject::SnapshotComponents() {
    auto& walk = host_->componentWalk_;
    const size_t begin = walk.size();
    for (const auto& c : components_) walk.emplace_back(c.get());
    return begin;
}

void SceneObject::GoLive() {
    SceneHost& host = *host_;
    const Ref<SceneObject> self(this);
    const size_t begin = SnapshotComponents();
    const size_t end = host.componentWalk_.size();
    // Components added by a call got their calls when they were added.
    for (size_t i = begin; i < end && self && activeInHierarchy_; ++i) {
        const Ref<Component> ref = host.componentWalk_[i];
        Component* c = ref.Get();
        if (!c || c->removing_) continue;
        if (!c->created_) host.CreateComponent(*c);
        c = ref.Get();
        if (!c || !self || !activeInHierarchy_) continue;
        if (c->enabled_ && !c->live_ && !c->removing_) host.EnableComponent(*c);
    }
    host.componentWalk_.resize(begin);
}

void SceneObject::GoDormant() {
    SceneHost& host = *host_;
    const Ref<SceneObject> self(this);
    const size_t begin = SnapshotComponents();
    const size_t end = host.componentWalk_.size();
    // Activated again by a call: the activation that did it has taken over the rest.
    for (size_t i = begin; i < end && self && !activeInHierarchy_; ++i) {
        const Ref<Component> ref = host.componentWalk_[i];
        if (Component* c = ref.Get(); c && c->live_) host.DisableComponent(*c);
        if (Component* c = ref.Get()) host.StopRoutinesOf(*c);
    }
    host.componentWalk_.resize(begin);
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
