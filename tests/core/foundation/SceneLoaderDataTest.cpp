/*
 * Checks the loader's data side: the fields and defaults registered for its type, and a start from
 * scene files on disk. The Boot scene holds a loader that names two more scenes; the test steps
 * through its delay and looks at what those scenes brought in.
 */
#include <gtest/gtest.h>

#include "core/foundation/RoutineRunner.h"
#include "core/foundation/SceneLoader.h"
#include "core/foundation/SystemManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {
namespace {

std::string ScenesFolder() { return std::string(ORVEL_SOURCE_DIR) + "/content/test/scenes"; }

TEST(FoundationDataTest, ComponentsAreRegisteredWithTheirFieldsAndDefaults) {
    ComponentRegistry& registry = ComponentRegistry::Global();
    const ComponentTypeEntry* loader = registry.Find("SceneLoader");
    ASSERT_NE(loader, nullptr);
    // The exact count makes a newly added field fail here until its default is checked too.
    ASSERT_EQ(loader->Fields().size(), 3u);
    EXPECT_EQ(loader->FindField("sceneNames")->defaultValue, Json::array());
    EXPECT_EQ(loader->FindField("delayFrames")->defaultValue, Json(0));
    EXPECT_EQ(loader->FindField("deactivateRoots")->defaultValue, Json(false));
    for (const char* name : {"RoutineRunner", "AndroidAdaptDestroy"}) {
        const ComponentTypeEntry* entry = registry.Find(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_TRUE(entry->Fields().empty()) << name;
    }
}

TEST(FoundationDataTest, TheFirstSceneLoadsTheOthersNamedInItsData) {
    TestWorld world;
    // Makes the scenes known by name, so it must come before the first load.
    ASSERT_GE(RegisterSceneFolder(world, ScenesFolder()), 3);
    ASSERT_NE(world.LoadScene("Boot"), nullptr);
    // Fetched now, because the active scene changes once the others load.
    auto* loader = world.ActiveScene()->FindRoot("Start")->GetComponent<SceneLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->sceneNames, (std::vector<std::string>{"Meadow", "Orchard"}));
    EXPECT_EQ(loader->delayFrames, 2);

    // With a delay of 2, one step must show nothing yet and the second must bring both scenes.
    world.Step();
    EXPECT_EQ(world.GetSceneByName("Meadow"), nullptr) << "waits delayFrames frames";
    world.Step();
    Scene* meadow = world.GetSceneByName("Meadow");
    Scene* orchard = world.GetSceneByName("Orchard");
    ASSERT_NE(meadow, nullptr);
    ASSERT_NE(orchard, nullptr);
    EXPECT_EQ(world.ActiveScene(), orchard) << "the last scene loaded becomes the active one";
    EXPECT_TRUE(SystemManager::Has<RoutineRunner>());
    EXPECT_NE(meadow->FindRoot("Grass"), nullptr);
    EXPECT_EQ(meadow->FindRoot("DesktopOnly"), nullptr) << "removed itself at creation";
    EXPECT_EQ(orchard->FindRoot("Tree")->GetTransform().Position(), Vec3(4, 0, 0));
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace Orvel::Core
