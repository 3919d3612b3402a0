/*
 * Covers loading scenes by name or build index, either replacing the loaded ones or adding to
 * them, and the clock that frame steps drive. The scene tests share two registered scenes whose
 * builders create their root objects through the current world. The clock tests make a world of
 * their own and compare scaled, unscaled and fixed time after steps of a known length.
 */
#include <gtest/gtest.h>

#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

class ScenesTest : public testing::Test {
protected:
    TestWorld world;
    // The order of registration gives the build index, 0 for "first" and 1 for "second", so
    // swapping these calls breaks the tests that load by index. The builders leave their Scene
    // argument unused, yet the roots must end up in the scene being loaded.
    void SetUp() override {
        world.RegisterScene("first", [](Scene&) { World::Current()->CreateObject("first-root"); });
        world.RegisterScene("second", [](Scene&) {
            World::Current()->CreateObject("second-a");
            World::Current()->CreateObject("second-b");
        });
    }
};

TEST_F(ScenesTest, RegistryByNameAndBuildIndex) {
    EXPECT_EQ(world.BuildIndexOf("first"), 0);
    EXPECT_EQ(world.BuildIndexOf("second"), 1);
    EXPECT_EQ(world.BuildIndexOf("third"), -1);
    Scene* second = world.LoadScene(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name(), "second");
    EXPECT_EQ(world.LoadScene(7), nullptr);
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "build index 7"));
}

TEST_F(ScenesTest, AdditiveLoadKeepsTheOthersAndTheActiveScene) {
    Scene* first = world.LoadScene("first");
    Scene* second = world.LoadScene("second", LoadSceneMode::Additive);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(world.LoadedScenes().size(), 2u);
    EXPECT_EQ(world.ActiveScene(), first);
    ASSERT_EQ(second->Roots().size(), 2u);
    EXPECT_EQ(second->Roots()[0]->Name(), "second-a");
    EXPECT_EQ(second->Roots()[1]->Name(), "second-b");
    // New objects go to the active scene, so after the switch "new" belongs to the second one.
    EXPECT_TRUE(world.SetActiveScene(*second));
    EXPECT_EQ(world.CreateObject("new").GetScene(), second);
}

TEST_F(ScenesTest, SingleLoadReplacesEveryLoadedScene) {
    world.LoadScene("first");
    world.LoadScene("second", LoadSceneMode::Additive);
    // The load destroys this object, so it is held by a Ref, which can still be asked whether it
    // is alive. Loading "first" over itself must build a new copy and not keep the old root.
    Ref<SceneObject> old(world.GetSceneByName("first")->Roots()[0].get());
    world.LoadScene("first");
    EXPECT_FALSE(old.IsAlive());
    EXPECT_EQ(world.LoadedScenes().size(), 1u);
    EXPECT_EQ(world.GetSceneByName("second"), nullptr);
}

TEST_F(ScenesTest, UnknownNameIsReportedAndNothingLoads) {
    EXPECT_EQ(world.LoadScene("nowhere"), nullptr);
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "Scene 'nowhere' couldn't be loaded"));
}

TEST(Clock, TimeScaleFrameCountAndTimeSinceSceneLoad) {
    TestWorld world;
    world.RegisterScene("s", nullptr);
    world.Step(10, 0.1f);
    EXPECT_EQ(Time::FrameCount(), 10u);
    EXPECT_NEAR(Time::Now(), 1.0, 1e-5);
    world.LoadScene("s");
    Time::SetTimeScale(0.5f);
    world.Step(4, 0.1f);
    EXPECT_NEAR(Time::DeltaTime(), 0.05f, 1e-6f);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 0.1f, 1e-6f);
    // Four steps of 0.1 s at half speed add 0.2 s: the time since the load counts from 0 to 0.2,
    // while Now goes on from 1.0 to 1.2.
    EXPECT_NEAR(Time::TimeSinceSceneLoad(), 0.2, 1e-5);
    EXPECT_NEAR(Time::Now(), 1.2, 1e-5);
    Time::SetTimeScale(1);
}

TEST(Clock, PhysicsStepSeesTheStepTime) {
    struct StepWatcher : Component {
        std::vector<float> seen;
        void OnPhysicsStep() override { seen.push_back(Time::DeltaTime()); }
    };
    TestWorld world;
    auto& w = world.CreateObject("w").AddComponent<StepWatcher>();
    world.Step(1, 0.05f);
    // One frame of 0.05 s holds two physics steps. Inside them DeltaTime reads as the fixed step,
    // and after the frame it is the frame's own time again.
    ASSERT_EQ(w.seen.size(), 2u);
    EXPECT_FLOAT_EQ(w.seen[0], Time::FixedDeltaTime());
    EXPECT_NEAR(Time::DeltaTime(), 0.05f, 1e-6f);
}

}  // namespace
}  // namespace Orvel
