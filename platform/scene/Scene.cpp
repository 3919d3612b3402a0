/*
 * Lists and searches the root objects of a scene.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/SceneObject.h"

namespace Orvel {

// Defined here because destroying roots_ needs the complete SceneObject type.
Scene::~Scene() = default;

// Appends to out without clearing it.
void Scene::GetRootObjects(std::vector<SceneObject*>& out) const {
    for (const auto& root : roots_) out.push_back(root.get());
}

SceneObject* Scene::FindRoot(const std::string& name) const {
    for (const auto& root : roots_)
        if (root->Name() == name) return root.get();
    return nullptr;
}

}  // namespace Orvel
