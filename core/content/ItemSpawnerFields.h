#pragma once
// The scene fields every kind of spawner shares, for the registrations of the concrete kinds
// (the abstract base has no registration of its own).
#include "core/content/ItemSpawner.h"
#include "core/content/SpawnInfoField.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

template <class T>
void DescribeItemSpawner(ComponentDefinition<T>& type) {
    type.Field("itemSpawnDelay", &T::itemSpawnDelay).Range(NumberRange::From(0, 3600))
        .Field("itemSpawnTime", &T::itemSpawnTime).Range(NumberRange::From(0, 3600))
        .Field("itemSpawnOffset", &T::itemSpawnOffset).Range(NumberRange::From(-100, 100))
        .Field("itemSpawnEaseType", &T::itemSpawnEaseType)
        .Field("itemRoots", &T::itemRoots)
        .Field("items", &T::items)
        .Field("spawns", &T::spawns)
        .Operation("ShowItems", &T::ShowItems)
        .Operation("ReturnAll", &T::ReturnAll);
}

}  // namespace Orvel::Core
