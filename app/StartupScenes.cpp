#include "app/StartupScenes.h"

#include "core/foundation/AnalyticsDisable.h"
#include "core/foundation/RoutineRunner.h"
#include "core/foundation/SceneLoader.h"

namespace Orvel::App {

namespace {

void BuildStartup(Scene&) {
    World& world = *World::Current();
    Core::AnalyticsDisable::Disable();
    world.CreateObject("RoutineRunner").AddComponent<Core::RoutineRunner>();
    // Objects of a scene being built wake once it is whole, so the list is read after it is set.
    world.CreateObject("SceneLoader").AddComponent<Core::SceneLoader>().sceneNames = {kSandboxScene};
}

// A first play room; its content arrives with the drawing and physics of the room.
void BuildSandbox(Scene&) {
    World& world = *World::Current();
    SceneObject& room = world.CreateObject("Room");
    room.CreateChild("Floor");
    room.CreateChild("Table");
}

}  // namespace

void RegisterScenes(World& world) {
    world.RegisterScene(kStartupScene, BuildStartup);
    world.RegisterScene(kSandboxScene, BuildSandbox);
}

}  // namespace Orvel::App
