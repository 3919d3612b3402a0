/*
 * Fills free pockets one at a time with copies of template objects. OnUpdate starts SpawnRoutine
 * when the spawner is idle, open, not empty and has a free pocket; the routine picks a template,
 * counts it, parents the copy to the pocket and tweens it into place. A marker on the copy calls
 * back into OnItemDestroyed, which lowers the template's count and clears the empty flag so
 * spawning can go on. The busy flag keeps OnUpdate from starting a second routine, so each way out
 * of the routine has to clear it.
 */
#include "core/content/ItemSpawner.h"

#include <cmath>

#include "core/content/ItemSpawned.h"
#include "core/foundation/VectorExtensions.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"
#include "platform/world/World.h"

namespace Orvel::Core {

namespace {

// The rotation about z as a signed angle in (-180, 180]. Brought into [0, 360) instead, a tilt
// just below zero would read as almost a full turn.
float SignedAngle(float degrees) {
    // The remainder keeps the sign of its input, so one correction is enough: 350 becomes -10, and
    // -190 becomes 170.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

Collider* ColliderOf(SceneObject& object) {
    if (Collider* c = object.GetComponent<Collider>()) return c;
    return object.GetComponentInChildren<Collider>(true);
}

}  // namespace

void ItemSpawner::OnCreate() {
    audio_ = GetObject().GetComponent<AudioSource>();

    // Rebuilt so that spawns[i] belongs to items[i], which lets one drawn index stand for both.
    // Counts for the same template are added up and a sum below 2 becomes 1: entries of 2 and 3
    // give 5, while a missing entry or a count of 0 gives 1.
    std::vector<SpawnInfo> rebuilt;
    rebuilt.reserve(items.size());
    for (const auto& item : items) {
        int sum = 0;
        for (const SpawnInfo& entry : spawns)
            if (entry.item && entry.item == item) sum += entry.numAvailableSpawns;
        SpawnInfo info;
        info.item = item;
        info.numAvailableSpawns = sum < 2 ? 1 : sum;
        rebuilt.push_back(info);
    }
    spawns = std::move(rebuilt);

    std::vector<int> indexes;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) indexes.push_back(i);
    spawnIndicies_.SetupFrom(indexes);
    for (const auto& item : items)
        if (item) item->SetActive(false);
    spawnedItems_.reserve(4);
}

void ItemSpawner::OnUpdate() {
    if (CanSpawn()) StartRoutine(SpawnRoutine());
}

void ItemSpawner::OnDisable() {
    // Deactivation stops the routine wherever it waited; the spawner must not stay busy for good.
    isSpawning_ = false;
}

// The empty flag keeps OnUpdate from starting a routine over and over while no template is below
// its limit.
bool ItemSpawner::CanSpawn() const { return !isSpawning_ && isOpen() && !isEmpty_ && FreePocket() != nullptr; }

Transform* ItemSpawner::FreePocket() const {
    for (const auto& pocket : itemRoots)
        if (Transform* t = pocket.Get(); t && t->ChildCount() == 0) return t;
    return nullptr;
}

// Makes at most as many draws as there are templates, passing over entries without an item or at
// their limit. Answers -1 when no draw gave a usable one, which the caller records as empty.
int ItemSpawner::ChooseTemplate() {
    const int count = static_cast<int>(spawns.size());
    for (int attempt = 0; attempt < count; ++attempt) {
        const int index = spawnIndicies_.Fetch(true);
        if (index < 0 || index >= count) continue;
        const SpawnInfo& entry = spawns[static_cast<size_t>(index)];
        if (entry.item && entry.numSpawned < entry.numAvailableSpawns) return index;
    }
    return -1;
}

Routine ItemSpawner::SpawnRoutine() {
    isSpawning_ = true;
    if (itemSpawnDelay > 0) co_await Seconds(itemSpawnDelay);

    // Chosen only after the delay, since counts and pockets may have changed while waiting.
    const int index = ChooseTemplate();
    Transform* pocket = FreePocket();
    if (index < 0 || !pocket) {
        // Only the lack of a template marks the spawner empty; if the pocket was taken, OnUpdate
        // tries again once one is free.
        if (index < 0) isEmpty_ = true;
        isSpawning_ = false;
        co_return;
    }
    SpawnInfo& entry = spawns[static_cast<size_t>(index)];
    entry.IncreaseSpawnCount();

    SceneObject& source = *entry.item;
    const Transform& sourcePose = source.GetTransform();
    SceneObject& copy = Instantiate(source, sourcePose.Position(), sourcePose.Rotation());
    // OnItemDestroyed finds the template by name, so the copy has to carry the template's name.
    copy.SetName(source.Name());
    copy.GetTransform().SetParent(pocket, true);
    copy.GetTransform().SetLocalRotation(sourcePose.LocalRotation());
    copy.SetActive(true);

    auto& marker = copy.AddComponent<ItemSpawned>();
    // An item can outlive its spawner, so the callback holds a reference and does nothing once the
    // spawner is gone.
    Ref<ItemSpawner> self(this);
    marker.SetCallback([self](ItemSpawned& gone) {
        if (ItemSpawner* spawner = self.Get()) spawner->OnItemDestroyed(gone);
    });
    spawnedItems_.emplace_back(&marker);

    Ref<SceneObject> item(&copy);
    Ref<SpriteRenderer> renderer(copy.GetComponentInChildren<SpriteRenderer>(true));
    Ref<Collider> collider(ColliderOf(copy));
    // Hidden until it can be placed, because the position depends on the collider's size. Nothing
    // waits between showing it again and setting its position.
    if (renderer) renderer->SetEnabled(false);
    // A copy destroyed before its collider reports a size ends the spawn here.
    co_await Until([item, collider] {
        return !item || item->IsDestroyPending() || !collider || collider->GetBounds().extents.y > 0;
    });
    if (!item || item->IsDestroyPending() || !collider) {
        isSpawning_ = false;
        co_return;
    }
    if (renderer) renderer->SetEnabled(true);

    const float z = SignedAngle(item->GetTransform().LocalRotation());
    const Vec3 e = collider->GetBounds().extents;
    float x = VectorExtensions::Random(itemSpawnOffset);
    float y = 0;
    // A tilted item is shifted sideways by its half-width, towards the sign of its tilt. An
    // upright one gets a quarter of its half-height less the collider's offset: a half-height of
    // 0.4 and an offset of 0.05 give 0.1 - 0.05 = 0.05.
    if (std::fabs(z) > 1.0f) x += z < 0 ? -e.x : e.x;
    else y = e.y * 0.25f - collider->Offset().y;

    // Starts half a unit below the resting place and moves up to it, with the collider off until
    // the tween completes.
    item->GetTransform().SetLocalPosition({x, y - 0.5f, 0});
    collider->SetEnabled(false);
    if (AudioSource* a = audio_.Get()) a->Play();
    GetObject().GetWorld()->GetModule<TweenManager>()
        .MoveLocal(item->GetTransform(), {x, y, 0}, itemSpawnTime)
        .Ease(itemSpawnEaseType)
        .OnComplete([collider] {
            if (Collider* c = collider.Get()) c->SetEnabled(true);
        });
    // Cleared when the tween has started, not when it ends, so the next pocket's delay can run
    // while this item is still moving.
    isSpawning_ = false;
}

// Credits the first entry whose template bears the item's name, so it relies on template names
// being distinct and on items not being renamed.
void ItemSpawner::OnItemDestroyed(ItemSpawned& marker) {
    const std::string& name = marker.GetObject().Name();
    for (SpawnInfo& entry : spawns) {
        if (entry.item && entry.item->Name() == name) {
            entry.DecreaseSpawnCount();
            isEmpty_ = false;
            break;
        }
    }
    for (auto it = spawnedItems_.begin(); it != spawnedItems_.end(); ++it)
        if (it->Get() == &marker) {
            spawnedItems_.erase(it);
            break;
        }
}

void ItemSpawner::ReturnAll(bool onlyInSharedRoot) {
    World* world = GetObject().GetWorld();
    const Transform& ownRoot = GetTransform().Root();
    for (const auto& ref : spawnedItems_) {
        ItemSpawned* marker = ref.Get();
        if (!marker) continue;
        // Cleared before Destroy, so OnItemDestroyed cannot erase from the list while this loop
        // walks it. Items that stay behind lose the callback too, so their later end does not
        // touch the counts reset below.
        marker->SetCallback(nullptr);
        SceneObject& object = marker->GetObject();
        if (onlyInSharedRoot && &object.GetTransform().Root() != &ownRoot) continue;
        world->Destroy(object);
    }
    spawnedItems_.clear();
    for (SpawnInfo& entry : spawns) entry.ResetSpawnCount();
    isEmpty_ = false;
}

void ItemSpawner::ShowItems(bool show) {
    for (const auto& pocket : itemRoots)
        if (Transform* t = pocket.Get()) t->Owner().SetActive(show);
}

}  // namespace Orvel::Core
