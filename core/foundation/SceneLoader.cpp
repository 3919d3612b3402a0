#include "core/foundation/SceneLoader.h"

#include "core/foundation/IRootObject.h"
#include "core/foundation/SceneObjectExtensions.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/GuardedCall.h"
#include "platform/world/World.h"

namespace Orvel::Core {

void SceneLoader::OnCreate() {
    // One routine per scene: with the same delay they all load in the same frame, in list order.
    for (const std::string& name : sceneNames) StartRoutine(LoadRoutine(name));
}

Routine SceneLoader::LoadRoutine(std::string sceneName) {
    for (int i = 0; i < delayFrames; ++i) co_await NextFrame{};

    World& world = *GetObject().GetWorld();
    world.LoadScene(sceneName, LoadSceneMode::Additive);
    Scene* scene = world.GetSceneByName(sceneName);
    if (!scene) co_return;  // the world has reported the unknown name

    std::vector<Ref<SceneObject>> roots;
    for (const auto& root : scene->Roots()) roots.emplace_back(root.get());
    for (const Ref<SceneObject>& ref : roots) {
        SceneObject* root = ref.Get();
        if (!root) continue;
        if (deactivateRoots) root->SetActive(false);
        IRootObject* hook = GetNonComponent<IRootObject>(*root);
        if (!hook) continue;
        // A failing root is logged; the other roots are still announced and the scene made active.
        if (auto* component = dynamic_cast<Component*>(hook))
            GuardedCall(*component, "OnLoaded", [&] { hook->OnLoaded(); });
    }
    world.SetActiveScene(*scene);
}


ORVEL_REGISTER_COMPONENT(SceneLoader) {
    type.Field("sceneNames", &SceneLoader::sceneNames);
    type.Field("delayFrames", &SceneLoader::delayFrames);
    type.Field("deactivateRoots", &SceneLoader::deactivateRoots);
}

}  // namespace Orvel::Core
