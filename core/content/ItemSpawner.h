#pragma once
#include <vector>

#include "core/content/SpawnInfo.h"
#include "core/foundation/UniqueQueueBase.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Vec2.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Easing.h"

namespace Orvel::Core {

class ItemSpawned;

// Keeps an item ready in each of its pockets: whenever a pocket is free and the spawner is
// open, it waits a moment, copies one of its templates (a random one still below its count) and
// pops it up into the pocket. Items that go (eaten, cleaned up) free their template's count.
// The derived types say when it is open.
class ItemSpawner : public Component {
public:
    float itemSpawnDelay = 1;
    float itemSpawnTime = 0.5f;
    Vec2 itemSpawnOffset{-0.1f, 0.1f};
    EaseType itemSpawnEaseType = EaseType::Linear;
    std::vector<Ref<Transform>> itemRoots;  // the pockets; an item is in a pocket while it is its child
    std::vector<Ref<SceneObject>> items;    // templates, deactivated at creation
    std::vector<SpawnInfo> spawns;          // from data: (template, count); rebuilt per template

    virtual bool isOpen() const = 0;

    bool IsEmpty() const { return isEmpty_; }
    bool IsSpawning() const { return isSpawning_; }
    const std::vector<Ref<ItemSpawned>>& SpawnedItems() const { return spawnedItems_; }
    AudioSource* Audio() const { return audio_.Get(); }

    // Destroys what this spawner made and resets every count. With onlyInSharedRoot, items that
    // were carried into another hierarchy stay and are forgotten.
    void ReturnAll(bool onlyInSharedRoot = true);
    // Activates or deactivates every pocket.
    void ShowItems(bool show);

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    bool CanSpawn() const;
    Transform* FreePocket() const;
    int ChooseTemplate();
    Routine SpawnRoutine();
    void OnItemDestroyed(ItemSpawned& marker);

    Ref<AudioSource> audio_;
    UniqueQueueBase<int> spawnIndicies_;
    std::vector<Ref<ItemSpawned>> spawnedItems_;
    bool isEmpty_ = false;
    bool isSpawning_ = false;
};

}  // namespace Orvel::Core
