/*
 * Checks that two test worlds alive in one process keep their services apart even though those
 * services are reached through static calls. A static call answers for whichever world is current,
 * so the tests switch worlds with World::CurrentScope, act on one side, then look at both. The
 * fixture builds two equally furnished sides, and Look gathers the answers of the static calls for
 * one of them. Input, layers, screen size, settings, audio, the character check, random draws and
 * logs are covered, as is the destruction of a third world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioPlayer.h"
#include "core/foundation/RoutineRunner.h"
#include "core/foundation/SystemManager.h"
#include "core/input/InputBehaviour.h"
#include "core/input/InputManager.h"
#include "core/physics/PhysicsObject.h"
#include "core/physics/PhysicsParenter.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/random/Random.h"
#include "platform/scene/Layers.h"
#include "platform/settings/Settings.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/audio/AudioTestClips.h"
#include "tests/platform/settings/TempFolder.h"

namespace Orvel::Core {
namespace {

// Counts touch-downs on the box, so a test can tell one delivery from none or from a repeated one.
struct TouchCount : InputBehaviour {
    int downs = 0;
    void OnTouchDown() override { ++downs; }
    void OnTouchUp() override {}
};

// One test world with every service the static calls reach: a camera, an input manager with
// scripted touches over a box, a routine runner and an audio player.
struct Side {
    // The world member is built just before the rest and is current from then on. Objects are
    // created through it directly, so no scope is opened here.
    explicit Side(const std::string& name, std::filesystem::path settingsFile)
        : settings(std::move(settingsFile)), touches(TouchInput::Of(world).UseScriptedTouches()) {
        SceneObject& eye = world.CreateObject(name + " camera");
        // The box below keeps its default position at the origin, so a camera pulled back to z -10
        // sees it at the centre of the screen.
        eye.GetTransform().SetPosition({0, 0, -10});
        camera = &eye.AddComponent<Camera>();
        input = &world.CreateObject(name + " input").AddComponent<InputManager>();
        runner = &world.CreateObject(name + " runner").AddComponent<RoutineRunner>();
        SceneObject& box = world.CreateObject(name + " box");
        box.AddComponent<BoxCollider>().SetSize({1, 1});
        touched = &box.AddComponent<TouchCount>();
        SceneObject& audio = world.CreateObject(name + " audio");
        // The audio object is switched off while the player is put together, so the player is not
        // activated until its clips and source are set.
        audio.SetActive(false);
        AudioSource& templ = audio.CreateChild("Template").AddComponent<AudioSource>();
        player = &audio.AddComponent<AudioPlayer>();
        player->clips = {Testing::SineClip("Teleport", 440, 0.5f)};
        // The source sits on a child object and serves the player as its template, so it has to
        // exist before this assignment.
        player->source = &templ;
        audio.SetActive(true);
        world.Step();
    }

    // Must stay the first member: touches is initialised from it, and members are built in
    // declaration order and destroyed in reverse.
    TestWorld world;
    std::filesystem::path settings;
    // Belongs to the input of this side's world, so it is valid only as long as that world.
    ScriptedTouches& touches;
    Camera* camera = nullptr;
    InputManager* input = nullptr;
    RoutineRunner* runner = nullptr;
    TouchCount* touched = nullptr;
    AudioPlayer* player = nullptr;
};

// What the static calls answer while a world is current.
struct Seen {
    Camera* mainCamera;
    InputManager* input;
    RoutineRunner* runner;
    AudioPlayer* player;
    bool touching;
    // -1 when the world has no layer of that name.
    int toysLayer;
    int screenWidth;
    std::filesystem::path settingsFile;
    // -1 when the world's settings hold no "runs" value.
    int storedRuns;
};

// Asks the static calls with the given world current. The result is filled in before the scope
// ends, and the world that was current before is current again on return, so calls to Look can
// follow one another freely.
Seen Look(World& world) {
    World::CurrentScope current(world);
    return {Camera::Main(),
            InputManager::Instance(),
            SystemManager::Get<RoutineRunner>(false),
            AudioPlayer::Instance(),
            InputManager::TouchAny(),
            Layers::NameToLayer("Toys"),
            Screen::Width(),
            Settings::Main().Path(),
            Settings::Main().GetInt("runs", -1)};
}

class WorldServicesTest : public ::testing::Test {
protected:
    // Declared before both sides because their settings paths are made from it, and so that it is
    // destroyed after them.
    Testing::TempFolder folder;
    // The second world is made last, so it is current while the first one is changed below.
    Side a{"a", folder / "a.json"};
    Side b{"b", folder / "b.json"};
};

TEST_F(WorldServicesTest, TwoWorldsSideBySideEachSeeOnlyTheirOwnServices) {
    // Making a world makes it current, so the later side is the one in force. The scopes below
    // depend on this start: without them, every static call would go to b.
    ASSERT_EQ(World::Current(), &b.world);
    for (Side* side : {&a, &b}) {
        // UseFile is static too, so the file is chosen once under each side's own scope.
        World::CurrentScope current(side->world);
        Settings::UseFile(side->settings);
    }
    {
        // Only a is changed here. If any of this state were shared, b's row in the table below
        // would show 12, 1000 or 3.
        World::CurrentScope current(a.world);
        Layers::SetName(12, "Toys");
        Screen::SetSize(1000, 500);
        Settings::Main().SetInt("runs", 3);
    }
    a.touches.Down(0, {500, 250});  // the box, at the centre of a's 1000 x 500 screen
    // The scripted touch takes effect in a step, and stepping a alone leaves b without any touch.
    a.world.Step();

    struct Expected {
        Side* side;
        bool touching;
        int toysLayer;
        int screenWidth;
        int storedRuns;
    };
    // The row for b holds what an untouched world answers: no "Toys" layer, the default width and
    // the -1 fallback for the missing number.
    const Expected cases[] = {
        {&a, true, 12, 1000, 3},
        {&b, false, -1, Screen::kDefaultWidth, -1},
    };
    for (const Expected& c : cases) {
        const Seen seen = Look(c.side->world);
        // Names the world in a failure message, since both rows run the same checks.
        SCOPED_TRACE(c.side == &a ? "world a" : "world b");
        EXPECT_EQ(seen.mainCamera, c.side->camera);
        EXPECT_EQ(seen.input, c.side->input);
        EXPECT_EQ(seen.runner, c.side->runner);
        EXPECT_EQ(seen.player, c.side->player);
        EXPECT_EQ(seen.touching, c.touching);
        EXPECT_EQ(seen.toysLayer, c.toysLayer);
        EXPECT_EQ(seen.screenWidth, c.screenWidth);
        EXPECT_EQ(seen.settingsFile, c.side->settings);
        EXPECT_EQ(seen.storedRuns, c.storedRuns);
    }
    EXPECT_EQ(a.touched->downs, 1);
    EXPECT_EQ(b.touched->downs, 0);
}

TEST_F(WorldServicesTest, EachWorldRegistersItsOwnServicesOfOneType) {
    // A registry shared by the process would throw "System already added type" for the second.
    EXPECT_TRUE(a.runner->IsActiveAndEnabled());
    EXPECT_TRUE(b.runner->IsActiveAndEnabled());
    EXPECT_EQ(a.world.log.Count(LogLevel::Error), 0);
    EXPECT_EQ(b.world.log.Count(LogLevel::Error), 0);

    // Changes to one world while the other is current still land in the one changed.
    a.runner->SetEnabled(false);
    // Disabling the runner takes it out of its world's registry, so the lookup gives null, while
    // the runner of b is still found.
    EXPECT_EQ(Look(a.world).runner, nullptr);
    EXPECT_EQ(Look(b.world).runner, b.runner);
    a.runner->SetEnabled(true);
    EXPECT_EQ(Look(a.world).runner, a.runner);
    a.world.Destroy(a.camera->GetObject());
    // The camera is looked up only after a step has followed the Destroy call.
    a.world.Step();
    EXPECT_EQ(Look(a.world).mainCamera, nullptr);
    EXPECT_EQ(Look(b.world).mainCamera, b.camera);
}

TEST_F(WorldServicesTest, SoundsPlayInTheWorldThatAskedForThem) {
    {
        World::CurrentScope current(b.world);
        // Played with b current, although each side has a player holding this clip.
        EXPECT_GT(AudioPlayer::Play(EAudio::Teleport), 0.0f);
    }
    // Both worlds are stepped, so a sound that had gone to the wrong one would have the same
    // chance to be recorded.
    a.world.Step();
    b.world.Step();
    EXPECT_EQ(a.world.GetModule<AudioEngine>().Record()->Plays(), 0);
    EXPECT_EQ(b.world.GetModule<AudioEngine>().Record()->Plays(), 1);
}

TEST_F(WorldServicesTest, TheFigureCheckOfOneWorldIsNotAnothers) {
    {
        World::CurrentScope current(a.world);
        // The check accepts every object, so the answer depends only on whether the world has a
        // check at all.
        PhysicsParenter::SetCharacterCheck([](const PhysicsObject&) { return true; });
    }
    for (Side* side : {&a, &b}) {
        // Never activated: only the check is asked about it.
        SceneObject& figure = side->world.CreateObject("Pig");
        figure.SetActive(false);
        const PhysicsObject& object = figure.AddComponent<PhysicsObject>();
        World::CurrentScope current(side->world);
        // True in a, and false in b, where no check was set.
        EXPECT_EQ(PhysicsParenter::IsCharacter(object), side == &a);
    }
}

TEST_F(WorldServicesTest, SeededDrawsOfOneWorldDoNotDependOnTheOthers) {
    // Seeds the given world's generator and takes eight numbers from it; the scope ends with the
    // lambda.
    const auto draws = [](World& world, uint32_t seed) {
        World::CurrentScope current(world);
        Random::Seed(seed);
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) out.push_back(Random::Range(0, 1000));
        return out;
    };
    const std::vector<int> alone = draws(a.world, 99);
    std::vector<int> interleaved;
    {
        World::CurrentScope current(a.world);
        // The same seed as before, so a has to repeat the eight numbers in alone.
        Random::Seed(99);
    }
    for (int i = 0; i < 8; ++i) {
        World::CurrentScope inA(a.world);
        interleaved.push_back(Random::Range(0, 1000));
        // The second scope is opened inside the first, so b is current for the next draw. Both end
        // with the round, in reverse order. With one shared generator, a would get the first,
        // third and fifth numbers of the sequence instead of the first three.
        World::CurrentScope inB(b.world);
        Random::Range(0, 1000);  // b draws in between
    }
    EXPECT_EQ(interleaved, alone);
}

TEST_F(WorldServicesTest, EachTestWorldsLogHoldsTheLinesOfItsOwnCalls) {
    // Logs one warning per update with its object's name, so each line can be traced to the world
    // that wrote it.
    struct Complainer : Component {
        void OnUpdate() override { Log::Warning("complaint from ", GetObject().Name()); }
    };
    a.world.CreateObject("a thing").AddComponent<Complainer>();
    b.world.CreateObject("b thing").AddComponent<Complainer>();
    // a is stepped twice and b once, so the expected counts differ and a mixed-up log could not
    // pass by symmetry.
    a.world.Step();
    b.world.Step();
    a.world.Step();
    EXPECT_EQ(a.world.log.Count(LogLevel::Warning, "complaint from a thing"), 2);
    EXPECT_EQ(a.world.log.Count(LogLevel::Warning, "complaint from b thing"), 0);
    EXPECT_EQ(b.world.log.Count(LogLevel::Warning, "complaint from b thing"), 1);
    EXPECT_EQ(b.world.log.Count(LogLevel::Warning, "complaint from a thing"), 0);
}

TEST_F(WorldServicesTest, AWorldGoneLeavesTheOtherCurrentWithItsServices) {
    auto extra = std::make_unique<TestWorld>();
    EXPECT_EQ(World::Current(), extra.get());
    // Another world is made current before extra is destroyed; the checks below show that its end
    // does not disturb that choice.
    World::SetCurrent(&a.world);
    extra.reset();
    EXPECT_EQ(World::Current(), &a.world);
    EXPECT_EQ(Camera::Main(), a.camera);
    EXPECT_EQ(SystemManager::Get<RoutineRunner>(), a.runner);
}

}  // namespace
}  // namespace Orvel::Core
