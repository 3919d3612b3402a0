/*
 * Builds templates and ready-to-run spawner bags in code, so that tests need no scene file. The
 * templates go into a bag with a row of pockets, and a test then looks into a pocket for the copy
 * that came out. The kit holds plain pointers to objects made by the world, so use it while that
 * world lives.
 */
#pragma once
#include <string>
#include <vector>

#include "core/content/ItemSpawnerBag.h"
#include "platform/physics/BoxCollider.h"
#include "platform/world/World.h"

namespace Orvel::Core::testing {

// A template made in code: a box collider of a size and offset, turned about z.
inline SceneObject& MakeTemplate(World& world, const std::string& name, Vec2 size = {1, 0.4f},
                                 Vec2 offset = {0, 0.2f}, float rotation = 0) {
    SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition({0, 6, 0});
    object.GetTransform().SetLocalRotation(rotation);
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetOffset(offset);
    box.SetIsTrigger(true);
    return object;
}

// A bag in code with its pockets, set up before its creation runs.
struct BagKit {
    SceneObject* root = nullptr;
    ItemSpawnerBag* bag = nullptr;
    std::vector<SceneObject*> pockets;
};

inline BagKit MakeBag(World& world, const std::vector<SceneObject*>& templates, int pocketCount, float delay = 0,
                      float riseTime = 0.1f) {
    BagKit kit;
    kit.root = &world.CreateObject("CodeBag");
    kit.root->GetTransform().SetPosition({0, 2, 0});
    // If the root were active, adding the bag could start it with empty lists and default timings.
    kit.root->SetActive(false);
    for (int i = 0; i < pocketCount; ++i) {
        SceneObject& pocket = kit.root->CreateChild("Pocket" + std::to_string(i));
        // Local to the root at x 0, so three pockets stand at world x 0, 2 and 4.
        pocket.GetTransform().SetLocalPosition({2.0f * i, 0, 0});
        kit.pockets.push_back(&pocket);
    }
    kit.bag = &kit.root->AddComponent<ItemSpawnerBag>();
    kit.bag->itemSpawnDelay = delay;
    kit.bag->itemSpawnTime = riseTime;
    kit.bag->itemSpawnOffset = {0, 0};
    for (SceneObject* t : templates) kit.bag->items.emplace_back(t);
    for (SceneObject* p : kit.pockets) kit.bag->itemRoots.emplace_back(&p->GetTransform());
    kit.root->SetActive(true);
    return kit;
}

// Looks at the first child alone; an empty pocket gives null, so check before use.
inline SceneObject* ItemIn(const SceneObject& pocket) {
    return pocket.Children().empty() ? nullptr : pocket.Children().front().get();
}

}  // namespace Orvel::Core::testing
