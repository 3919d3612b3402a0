/*
 * Copies a subtree of scene objects in two passes. The first builds a detached tree, parents
 * before children, and maps each original object, transform and copied component to its
 * counterpart. The second copies the registered fields and sends their references through that
 * map. Fields have to wait for the whole tree, because a field may refer to a component that comes
 * later in it. The finished copy is then attached to the world while inactive, posed, and given
 * the original's active flag last.
 */
#include "platform/data/Instantiate.h"

#include <unordered_map>

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace Orvel {
namespace {

class SubtreeCopier final : public FieldCopier {
public:
    // What the map does not hold comes back unchanged: null stays null, and an object outside the
    // subtree stays shared between original and copy.
    Object* Remap(Object* original) override {
        auto it = map_.find(original);
        return it == map_.end() ? original : it->second;
    }

    std::unique_ptr<SceneObject> CopyTree(World& world, const SceneObject& original) {
        auto root = world.CreateDetached(original.Name());
        CopyObject(original, *root);
        return root;
    }

    // Call after CopyTree. With a half-filled map, a reference to a later sibling would still
    // point into the original.
    void CopyFields() {
        for (auto& [from, to, entry] : components_)
            for (const FieldInfo& field : entry->Fields()) field.copy(*from, *to, *this);
    }

private:
    struct Pair {
        const Component* from;
        Component* to;
        const ComponentTypeEntry* entry;
    };

    void CopyObject(const SceneObject& from, SceneObject& to) {
        map_[const_cast<SceneObject*>(&from)] = &to;
        // The transform needs an entry of its own, since a Ref<Transform> is remapped by the
        // transform's address and not by its object's.
        map_[const_cast<Transform*>(&from.GetTransform())] = &to.GetTransform();
        to.SetLayer(from.Layer());
        to.SetActive(from.ActiveSelf());
        const Transform& ft = from.GetTransform();
        Transform& tt = to.GetTransform();
        tt.SetLocalPosition(ft.LocalPosition());
        tt.SetLocalEulerAngles(ft.LocalEulerAngles());
        tt.SetLocalScale(ft.LocalScale());
        ComponentRegistry& registry = ComponentRegistry::Global();
        for (const auto& c : from.Components()) {
            const ComponentTypeEntry* entry = registry.Find(c->Type());
            if (!entry) {
                Log::Error("Instantiate: component '", c->TypeName(), "' on '", ObjectPath(from),
                           "' is not registered and is not copied");
                continue;
            }
            std::unique_ptr<Component> made;
            try {
                made = entry->Create();
            } catch (const std::exception& e) {
                Log::Error("Instantiate: component '", c->TypeName(), "' on '", ObjectPath(from),
                           "' could not be made: ", e.what());
                continue;
            }
            Component& copy = to.AddComponent(std::move(made), entry->Info());
            copy.SetEnabled(c->Enabled());
            // The key is the original component and the value its copy, so Remap also answers
            // which copy belongs to a given original.
            map_[c.get()] = &copy;
            components_.push_back(Pair{c.get(), &copy, entry});
        }
        for (const auto& child : from.Children()) CopyObject(*child, to.CreateChild(child->Name()));
    }

    std::unordered_map<Object*, Object*> map_;
    std::vector<Pair> components_;
};

}  // namespace

namespace detail {

InstantiateResult InstantiateWith(const SceneObject& original, const Vec3* position, const float* rotation,
                                  SceneObject* parent, const Component* find) {
    World& world = *original.GetWorld();
    SubtreeCopier copier;
    std::unique_ptr<SceneObject> copy = copier.CopyTree(world, original);
    copier.CopyFields();
    InstantiateResult result;
    // The map is still at hand here, so the counterpart of `find` is one look-up. Without `find`
    // the component stays null.
    if (find) result.component = dynamic_cast<Component*>(copier.Remap(const_cast<Component*>(find)));

    // Placed while inactive, so creation and enabled calls see the final pose.
    const bool active = copy->ActiveSelf();
    copy->SetActive(false);
    SceneObject& placed = world.Attach(std::move(copy), parent);
    // Done after attaching, because a world position can be turned into a local one only when the
    // parent is known.
    if (position) placed.GetTransform().SetPosition(*position);
    if (rotation) placed.GetTransform().SetRotation(*rotation);
    placed.SetActive(active);
    result.root = &placed;
    return result;
}

}  // namespace detail

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent) {
    return *detail::InstantiateWith(original, nullptr, nullptr, parent, nullptr).root;
}

SceneObject& Instantiate(const SceneObject& original, Vec3 position, float rotation, SceneObject* parent) {
    return *detail::InstantiateWith(original, &position, &rotation, parent, nullptr).root;
}

SceneObject& Instantiate(const Template& original, SceneObject* parent) { return Instantiate(original.Root(), parent); }

SceneObject& Instantiate(const Template& original, Vec3 position, float rotation, SceneObject* parent) {
    return Instantiate(original.Root(), position, rotation, parent);
}

}  // namespace Orvel
