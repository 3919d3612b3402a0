/*
 * Checks that a PlayRoomRegistrar publishes the PhysicsRoom beside it through the static
 * SystemManager, and withdraws it when it is disabled or destroyed. Without a room it logs an
 * error and registers nothing.
 */
#include <gtest/gtest.h>

#include "core/foundation/SystemManager.h"
#include "game/travel/PlayRoomRegistrar.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Game {
namespace {

TEST(PlayRoomRegistrar, TheRoomIsTheServiceWhileTheRegistrarIsEnabled) {
    TestWorld world;
    SceneObject& place = world.CreateObject("place");
    // Switched off while it is put together, so that activation, not adding the component, is what
    // registers the room.
    place.SetActive(false);
    place.AddComponent<BoxCollider>().SetSize({20, 4});
    auto& room = place.AddComponent<Core::PhysicsRoom>();
    auto& registrar = place.AddComponent<PlayRoomRegistrar>();
    EXPECT_FALSE(Core::SystemManager::Has<Core::PhysicsRoom>());
    place.SetActive(true);
    EXPECT_EQ(Core::SystemManager::Get<Core::PhysicsRoom>(), &room);
    registrar.SetEnabled(false);
    EXPECT_FALSE(Core::SystemManager::Has<Core::PhysicsRoom>());
    // Enabled again first, so the last check covers destroying a place whose registrar is on.
    registrar.SetEnabled(true);
    world.Destroy(place);
    world.Step();
    EXPECT_FALSE(Core::SystemManager::Has<Core::PhysicsRoom>());
}

TEST(PlayRoomRegistrar, WithoutARoomItSaysSo) {
    TestWorld world;
    world.CreateObject("bare").AddComponent<PlayRoomRegistrar>();
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "PlayRoomRegistrar on 'bare' has no room to register"));
    EXPECT_FALSE(Core::SystemManager::Has<Core::PhysicsRoom>());
}

}  // namespace
}  // namespace Orvel::Game
