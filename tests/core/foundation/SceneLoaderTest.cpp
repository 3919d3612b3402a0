/*
 * Checks when and in what order a loader brings in its scenes, and how each scene's roots are
 * told. SetUp registers scenes built in code and loads an empty one to start from; each test then
 * adds a loader and steps the world. Probes in the loaded scenes append to one shared list, which
 * the tests read for order, frame and active state.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/foundation/IRootObject.h"
#include "core/foundation/SceneLoader.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {
namespace {

// The state at the moment of the call, recorded there because it may change afterwards.
struct LoadEvent {
    std::string root;
    uint64_t frame;
    bool activeAtCall;
};

// A root that reports when its scene has been announced.
struct RootProbe : Component, IRootObject {
    // Static because the world builds the probes while loading and no test can hand them the list.
    // Each SetUp points it at its own fixture.
    static inline std::vector<LoadEvent>* events = nullptr;
    void OnLoaded() override {
        events->push_back({GetObject().Name(), Time::FrameCount(), GetObject().ActiveSelf()});
    }
};

// A root whose announcement fails.
struct FailingRoot : Component, IRootObject {
    void OnLoaded() override { throw std::runtime_error("no hook for this root"); }
};

class SceneLoaderTest : public testing::Test {
protected:
    // Declared before the world, so it is destroyed after it and outlives the probes that write to
    // it.
    std::vector<LoadEvent> events;
    TestWorld world;

    void SetUp() override {
        RootProbe::events = &events;
        for (const char* name : {"alpha", "beta"}) {
            // The name is captured by value, since the builder runs at load, long after the loop
            // variable is gone.
            world.RegisterScene(name, [name](Scene&) {
                World& w = *World::Current();
                w.CreateObject(std::string(name) + "-root").AddComponent<RootProbe>();
                w.CreateObject(std::string(name) + "-plain");
            });
        }
        world.RegisterScene("gamma", [](Scene&) {
            World& w = *World::Current();
            // Comes before the probe, so that an event from the probe proves the announcing went
            // on after the failure.
            w.CreateObject("gamma-failing").AddComponent<FailingRoot>();
            w.CreateObject("gamma-root").AddComponent<RootProbe>();
        });
        world.RegisterScene("start", nullptr);
        world.LoadScene("start");
    }

    SceneLoader& AddLoader(std::vector<std::string> names, int delay, bool deactivate) {
        SceneObject& o = world.CreateObject("loader");
        // With a delay of 0 the scenes load as soon as the loader is created, so its fields must
        // be set before it turns active.
        o.SetActive(false);
        auto& loader = o.AddComponent<SceneLoader>();
        loader.sceneNames = std::move(names);
        loader.delayFrames = delay;
        loader.deactivateRoots = deactivate;
        o.SetActive(true);
        return loader;
    }
};

TEST_F(SceneLoaderTest, WithADelayBothScenesLoadInTheSameFrameInListOrder) {
    AddLoader({"alpha", "beta"}, 3, false);
    uint64_t start = Time::FrameCount();
    // Two steps stop one frame short of the delay, so the start scene is still alone.
    world.Step(2);
    EXPECT_EQ(world.LoadedScenes().size(), 1u);
    world.Step(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].root, "alpha-root");
    EXPECT_EQ(events[1].root, "beta-root");
    EXPECT_EQ(events[0].frame, start + 3);
    EXPECT_EQ(events[1].frame, start + 3);
    EXPECT_EQ(world.ActiveScene()->Name(), "beta");
    EXPECT_EQ(world.LoadedScenes().size(), 3u);
}

TEST_F(SceneLoaderTest, WithoutADelayScenesLoadAtCreation) {
    AddLoader({"alpha"}, 0, false);
    // No step was taken: the load ran inside AddLoader, when the object turned active.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].activeAtCall);
    EXPECT_EQ(world.ActiveScene()->Name(), "alpha");
}

TEST_F(SceneLoaderTest, DeactivatedRootsAreInactiveWhenAnnounced) {
    AddLoader({"alpha"}, 0, true);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].activeAtCall);
    // Covers alpha-plain too, which has no hook but must be switched off all the same.
    for (const auto& root : world.GetSceneByName("alpha")->Roots()) EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(SceneLoaderTest, AnUnknownNameIsReportedByTheWorldAndTheOthersStillLoad) {
    // The bad name stands first, so beta can load only if the loader carries on past it.
    AddLoader({"missing", "beta"}, 1, false);
    world.Step(2);
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "Scene 'missing' couldn't be loaded"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(world.ActiveScene()->Name(), "beta");
}

TEST_F(SceneLoaderTest, ARootWhoseAnnouncementFailsIsLoggedAndTheRestStillFollow) {
    AddLoader({"gamma", "alpha"}, 1, true);
    world.Step(2);
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "no hook for this root"));
    // The failing root leaves a log entry and no event; the other root of its scene and the whole
    // next scene still report.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].root, "gamma-root");
    EXPECT_FALSE(events[0].activeAtCall);
    EXPECT_EQ(events[1].root, "alpha-root");
    EXPECT_EQ(world.ActiveScene()->Name(), "alpha");
}

}  // namespace
}  // namespace Orvel::Core
