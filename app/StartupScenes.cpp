/*
 * Builds the sandbox scene in code: RegisterScenes gives the world a builder function, which
 * creates a camera and a room of sprites taken from the asset catalogue.
 */
#include "app/StartupScenes.h"

#include <string>

#include "platform/camera/Camera.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::App {

namespace {

// A sprite that cannot be fetched is logged, and the renderer is still returned without one, so
// building goes on.
SpriteRenderer& Draw(SceneObject& object, AssetCatalogue& assets, const char* sprite, const char* layer, Vec3 at) {
    object.GetTransform().SetPosition(at);
    auto& r = object.AddComponent<SpriteRenderer>();
    std::string error;
    r.sprite = assets.Get<Sprite>(sprite, &error).Shared();
    if (!r.sprite) Log::Error("Sandbox: no sprite '", sprite, "': ", error);
    r.sortingLayerName = layer;
    return r;
}

SpriteRenderer& DrawBand(SceneObject& object, AssetCatalogue& sprites, const char* sprite, Vec3 at, Vec2 size) {
    auto& r = Draw(object, sprites, sprite, "Background", at);
    r.drawMode = SpriteDrawMode::Tiled;
    r.size = size;
    return r;
}

// A first play room; its physics and toys arrive with the room's data. Bands reach past the
// 4:3 reference width so wider screens see wall and floor to their edges.
void BuildSandbox(Scene&) {
    // The builder works on the current world, not on its Scene argument, so one must be current
    // when it runs.
    World& world = *World::Current();
    AssetCatalogue& sprites = world.GetModule<AssetCatalogue>();
    SceneObject& camera = world.CreateObject("Main Camera");
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.AddComponent<Camera>().orthographicSize = 7.68f;
    SceneObject& room = world.CreateObject("Room");
    // Taken as centred on their positions, the wall spans -3.84 to 7.68 in height and the floor
    // -7.68 to -3.84, so they meet without a gap.
    DrawBand(room.CreateChild("Wall"), sprites, "wall", {0, 1.92f}, {30.72f, 11.52f});
    DrawBand(room.CreateChild("Floor"), sprites, "floor", {0, -5.76f}, {30.72f, 3.84f});
    Draw(room.CreateChild("Table"), sprites, "table", "Default", {4.2f, -2.4f});
}

}  // namespace

void RegisterScenes(World& world) {
    world.RegisterScene(kSandboxScene, BuildSandbox);
}

}  // namespace Orvel::App
