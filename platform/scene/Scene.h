/*
 * Holds the root objects of one scene and owns them, while objects further down are owned by their
 * parents; SceneObject moves itself in and out of the list when its parent changes.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Orvel {

class SceneObject;
class World;

// A loaded scene: its root objects in order.
class Scene {
public:
    Scene(World& world, std::string name, int buildIndex) : world_(&world), name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }
    World& GetWorld() const { return *world_; }

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    void GetRootObjects(std::vector<SceneObject*>& out) const;
    // Returns the first root with that name, or null; children are not searched.
    SceneObject* FindRoot(const std::string& name) const;

private:
    friend class World;
    friend class SceneObject;
    friend class Transform;
    World* world_;
    std::string name_;
    int buildIndex_;
    // Root objects take their active state from this flag, so they stay inactive while it is
    // false.
    bool loaded_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace Orvel
