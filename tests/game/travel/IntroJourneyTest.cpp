#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/characters/Character.h"
#include "core/characters/CharacterContainer.h"
#include "core/characters/SeatsForCharacters.h"
#include "core/content/Teleport.h"
#include "core/foundation/IntroState.h"
#include "core/foundation/SceneObjectExtensions.h"
#include "core/foundation/SystemManager.h"
#include "core/input/InputManager.h"
#include "game/travel/CameraFocusSystem.h"
#include "game/travel/Destination.h"
#include "game/travel/DestinationManager.h"
#include "game/travel/Intro.h"
#include "game/travel/IntroSequence.h"
#include "game/travel/RailMachine.h"
#include "game/travel/TrainFiller.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Json.h"
#include "platform/data/Template.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Screen.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/SceneFile.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/localisation/Localisation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestWorld.h"
#include "tests/game/travel/IntroStandIns.h"
#include "tests/game/travel/TravelStandIns.h"

namespace Orvel::Game::Testing {
namespace {

using Core::InputManager;
using Core::IntroState;

int Frames(float seconds) {
    int n = 0;
    for (double t = 0; t < seconds; t += TestWorld::kFrame) ++n;
    return n;
}

// The start of the game as the program loads it: the intro place (content/scenes/Intro.json) and
// the title with the intro (content/scenes/Title.json) over a line of stand-ins
// (content/test/scenes/IntroGame.json): the travel with its fades and tunnels, six more places,
// the map and a side-view train whose speed is times the intro's factor. The intro place is
// registered with the destination manager as the game's scene of places will.
class IntroJourneyTest : public ::testing::Test {
protected:
    // The stand-ins register the seventh place apart (LateLinks), so a test can hold it back.
    // `patch` changes the stand-ins' data before it is loaded, as a scene file written that way would.
    explicit IntroJourneyTest(bool allPlacesAtOnce = true, const std::function<void(Json&)>& patch = {}) {
        Screen::SetSize(2048, 1536);
        const std::string content = std::string(ORVEL_SOURCE_DIR) + "/content/";
        world.GetModule<AssetCatalogue>().SetContentRoot(content);
        Localisation::Of(world).SetSystemCulture("en_GB.UTF-8");
        EXPECT_TRUE(Localisation::Of(world).LoadFolder(content + "text"));
        std::string text, error;
        EXPECT_TRUE(SceneFile::ReadText(content + "test/scenes/IntroGame.json", text, error)) << error;
        Json data = Json::parse(text);
        if (patch) patch(data);
        std::vector<std::string> errors;
        EXPECT_TRUE(LoadSceneText(world, data.dump(), "IntroGame.json", nullptr, &errors));
        EXPECT_TRUE(errors.empty()) << errors.front();
        RegisterSceneFile(world, "Intro", content + "scenes/Intro.json");
        RegisterSceneFile(world, "Title", content + "scenes/Title.json");
        for (const char* scene : {"Intro", "Title"})
            EXPECT_NE(world.LoadScene(scene, LoadSceneMode::Additive), nullptr) << scene;
        EXPECT_FALSE(world.log.Contains(LogLevel::Error, "")) << "the scenes load cleanly";
        place = Find("Intro")->GetComponent<Destination>();
        Core::SystemManager::Get<DestinationManager>()->SetDestination(place);
        rail = Find("Train")->GetComponent<IntroStandInRail>();
        filler = Find("Train")->GetComponent<IntroStandInFiller>();
        machine = Core::SystemManager::Get<ITravelRailMachine>();
        speedFactor = Core::GetNonComponent<IRailMachineSpeedFactor>(machine->GetMachineObject());
        topWorld = Find("TopWorld")->GetComponent<StandInTopWorld>();
        focus = Find("CameraFocus")->GetComponent<CameraFocusSystem>();
        fade = Find("Travel")->Find("Fade")->GetComponent<SpriteRenderer>();
        intro = Find("IntroJourney");
        ambience = Find("Intro")->Find("Ambience")->GetComponent<AudioSource>();
        ambienceVolume = ambience->Volume();
        if (allPlacesAtOnce) Find("LateLinks")->SetActive(true);
    }
    ~IntroJourneyTest() override { Screen::ResetSize(); }

    SceneObject* Find(const std::string& root) {
        for (const auto& scene : world.LoadedScenes())
            if (SceneObject* found = scene->FindRoot(root)) return found;
        ADD_FAILURE() << "no root object " << root;
        return nullptr;
    }
    int Locks() { return InputManager::Instance()->LockCount(); }

    // What each frame showed; frame 0 is the first.
    struct Frame {
        int locks;
        bool titleActive, done, introActive, focusEnabled, ambiencePlaying;
        float factor, trainX, fadeAlpha, volume;
    };
    std::vector<Frame> frames;
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step();
            frames.push_back({Locks(), IntroSequence::IsActive(), Intro::IsDone(), intro->ActiveSelf(),
                              focus->Enabled(), ambience->IsPlaying(), speedFactor->GetSpeedModifierExternal(),
                              machine->GetPosition().x, fade->color.a, ambience->Volume()});
        }
    }
    template <class F>
    int FirstFrame(F&& condition) const {
        for (size_t i = 0; i < frames.size(); ++i)
            if (condition(frames[i])) return static_cast<int>(i);
        return -1;
    }
    // Runs until the map is shown again, or a limit.
    void RunToTheMap(int limit = 3000) {
        for (int i = 0; i < limit && (topWorld->journal.empty() || Locks() != 0); ++i) StepFrames(1);
    }

    TestWorld world;
    IntroStandInRail* rail = nullptr;  // the stand-ins, when the line has them
    IntroStandInFiller* filler = nullptr;
    ITravelRailMachine* machine = nullptr;
    IRailMachineSpeedFactor* speedFactor = nullptr;
    StandInTopWorld* topWorld = nullptr;
    CameraFocusSystem* focus = nullptr;
    SpriteRenderer* fade = nullptr;
    Destination* place = nullptr;
    SceneObject* intro = nullptr;
    AudioSource* ambience = nullptr;
    float ambienceVolume = 0;
};

TEST_F(IntroJourneyTest, TheCrewIsSeatedAndTheTrainHeldWhileItsDepartureStartsInTheFirstFrame) {
    EXPECT_FALSE(focus->Enabled()) << "the camera system waits for the intro";
    StepFrames(1);
    EXPECT_EQ(filler->fills.size(), 1u);
    EXPECT_FLOAT_EQ(frames[0].factor, 0);
    EXPECT_EQ(frames[0].locks, 2) << "the title's lock and the departure's";
    EXPECT_TRUE(DestinationManager::IsLeavingDestination());
    EXPECT_FALSE(frames[0].done);
}

TEST_F(IntroJourneyTest, TheTrainRollsOffOnlyAfterTheTitleAndEndsTheIntroAtTheTunnelsFirstFade) {
    RunToTheMap();
    ASSERT_FALSE(topWorld->journal.empty()) << "the map was never shown";

    const int titleEnd = FirstFrame([](const Frame& f) { return !f.titleActive; });
    const int handOver = FirstFrame([](const Frame& f) { return f.focusEnabled; });
    const int rolling = FirstFrame([](const Frame& f) { return f.factor > 0; });
    const int done = FirstFrame([](const Frame& f) { return f.done; });
    ASSERT_GT(titleEnd, 0);
    // The intro sees the title's end in the next frame's routines, then waits introEndWait.
    EXPECT_EQ(handOver, titleEnd + 1 + Frames(1.5f));
    // Every place was registered long before: the intro finds them in the next frame, where its
    // first step of the roll-off still sets 0, so the factor rises a frame later.
    EXPECT_EQ(rolling, handOver + 2);
    for (int i = 0; i < rolling; ++i) {
        ASSERT_FLOAT_EQ(frames[size_t(i)].factor, 0) << i;
        ASSERT_FLOAT_EQ(frames[size_t(i)].trainX, frames[0].trainX) << "the train moved in frame " << i;
    }
    // The factor climbs for a second towards half speed, never past it, until the tunnel.
    const int top = FirstFrame([](const Frame& f) { return f.factor >= 0.49f; });
    EXPECT_NEAR(top - rolling, Frames(1.0f), 2);
    for (int i = rolling; i < done; ++i) {
        ASSERT_LT(frames[size_t(i)].factor, 0.5f) << i;
        if (i > rolling) ASSERT_GE(frames[size_t(i)].factor, frames[size_t(i - 1)].factor) << i;
    }

    // The intro is over once the screen has gone black before the tunnel (the fade's callback
    // comes in the frame after the black one): the intro (and its place) off, the train at full speed.
    ASSERT_GT(done, top);
    const int black = FirstFrame([](const Frame& f) { return f.fadeAlpha >= 1; });
    EXPECT_EQ(done, black + 1);
    EXPECT_FALSE(frames[size_t(done)].introActive);
    EXPECT_FALSE(place->GetObject().ActiveInHierarchy()) << "the intro place goes off with the intro";
    EXPECT_FLOAT_EQ(speedFactor->GetSpeedModifierExternal(), 1);
    for (int i = 0; i < done; ++i) ASSERT_TRUE(frames[size_t(i)].introActive) << i;
}

TEST_F(IntroJourneyTest, TwoLocksAreTakenAndTwoReleasedSoInputIsFreeOnTheMap) {
    RunToTheMap();
    std::vector<int> counts;
    for (const Frame& f : frames)
        if (counts.empty() || counts.back() != f.locks) counts.push_back(f.locks);
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0}));
    // The intro place's ready call gives one back a second after the start, while the title runs.
    const int firstRelease = FirstFrame([](const Frame& f) { return f.locks == 1; });
    EXPECT_GE(firstRelease, Frames(1.0f));
    EXPECT_TRUE(frames[size_t(firstRelease)].titleActive);
    EXPECT_FALSE(world.log.Contains(LogLevel::Warning, "below"));
    EXPECT_FALSE(world.log.Contains(LogLevel::Error, ""));
}

class IntroJourneyLatePlaceTest : public IntroJourneyTest {
protected:
    IntroJourneyLatePlaceTest() : IntroJourneyTest(false) {}
};

TEST_F(IntroJourneyLatePlaceTest, TheTrainWaitsForTheLastPlaceToBeRegistered) {
    StepFrames(1);
    while (frames.back().titleActive) StepFrames(1);
    StepFrames(Frames(1.5f) + Frames(3.0f));
    for (const Frame& f : frames) ASSERT_FLOAT_EQ(f.factor, 0);
    const int registered = static_cast<int>(frames.size());
    Find("LateLinks")->SetActive(true);
    RunToTheMap();
    const int rolling = FirstFrame([](const Frame& f) { return f.factor > 0; });
    // The place registers in the first frame after LateLinks is switched on; the roll-off's first
    // step (factor 0) is in that frame too.
    EXPECT_EQ(rolling, registered + 1);
    EXPECT_TRUE(Intro::IsDone());
}

TEST_F(IntroJourneyTest, TheAmbienceFadesInAfterASecondStaysAndFadesOut) {
    StepFrames(Frames(4.0f));
    const int starts = FirstFrame([](const Frame& f) { return f.ambiencePlaying; });
    const float target = ambienceVolume;
    const int full = FirstFrame([&](const Frame& f) { return f.volume >= target && f.ambiencePlaying; });
    const int stops = FirstFrame([&](const Frame& f) { return !f.ambiencePlaying && &f > &frames[size_t(starts)]; });
    EXPECT_EQ(starts, Frames(1.0f));
    EXPECT_LT(frames[size_t(starts)].volume, target * 0.1f) << "it starts silent";
    EXPECT_NEAR(full - starts, Frames(0.25f), 1);
    EXPECT_NEAR(stops - full, Frames(1.0f) + Frames(0.25f), 2);
    for (int i = starts + 1; i < full; ++i) ASSERT_GT(frames[size_t(i)].volume, frames[size_t(i - 1)].volume);
    // The first step of the fade-out is still at full volume.
    for (int i = full + Frames(1.0f) + 2; i < stops; ++i)
        ASSERT_LT(frames[size_t(i)].volume, frames[size_t(i - 1)].volume);
    EXPECT_FLOAT_EQ(ambience->Volume(), 0);
}

TEST_F(IntroJourneyTest, SkippingTheTitleStillEndsTheIntroWithTheLocksBalanced) {
    IntroState::SetSkipTitle(true);
    RunToTheMap();
    EXPECT_FALSE(frames[0].titleActive);
    EXPECT_TRUE(Intro::IsDone());
    EXPECT_EQ(Locks(), 0);
    EXPECT_EQ(FirstFrame([](const Frame& f) { return f.focusEnabled; }), 1 + Frames(1.5f));
}

// The same start with the game's own side-view train: the rail machine that casts onto the rail
// layer and honours the intro's factor, and the filler that seats the six figures from its list.
class IntroJourneyRealTrainTest : public IntroJourneyTest {
protected:
    IntroJourneyRealTrainTest() : IntroJourneyTest(true, &WithTheGamesTrain) {
        auto* trainFiller = Find("Train")->GetComponent<TrainFiller>();
        for (const char* kind : {"Bird1", "Bird2", "Bird3", "Wolf", "Pig", "Cat"}) {
            std::string error;
            auto templ = world.GetModule<AssetCatalogue>().Get<Template>(kind, &error);
            EXPECT_TRUE(templ) << error;
            if (!templ) continue;
            SceneObject& home = world.CreateObject(std::string("Home") + kind);
            auto& teleport = home.AddComponent<Core::Teleport>();
            home.AddComponent<Core::CharacterContainer>();
            SceneObject& figure = Instantiate(*templ.Get(), Vec3{20, 2, 0}, 0, &home);
            teleport.target = &figure;
            figures.emplace_back(figure.GetComponent<Core::Character>());
            trainFiller->characters.emplace_back(figure.GetComponent<Core::Character>());
        }
        seats = Find("Train")->Find("Seats")->GetComponent<Core::SeatsForCharacters>();
    }
    static Json& Child(Json& object, const char* name) {
        for (size_t i = 0; i < object["children"].size(); ++i)
            if (object["children"][i]["name"].get_ref<const std::string&>() == name) return object["children"][i];
        throw std::runtime_error(std::string("no child ") + name);
    }
    static Json& Root(Json& data, const char* name) {
        for (size_t i = 0; i < data["objects"].size(); ++i)
            if (data["objects"][i]["name"].get_ref<const std::string&>() == name) return data["objects"][i];
        throw std::runtime_error(std::string("no object ") + name);
    }
    // The train at the intro place's stop on its rail; its seats linked for the filler.
    static void WithTheGamesTrain(Json& d) {
        Json& train = Root(d, "Train");
        train["transform"] = Json{{"position", Json::array({2, 5.95, 0})}};
        train["components"] = Json::array(
            {Json{{"type", "RailMachine"}, {"fields", Json{{"focusNode", "Train/Focus"}, {"visualRoot", "Train/Visual"}}}},
             Json{{"type", "StandInDarkness"}}, Json{{"type", "TrainFiller"}},
             Json{{"type", "TrainSeatsLink"}, {"fields", Json{{"seats", "Train/Seats"}}}}});
        Child(train, "Focus")["transform"] = Json{{"position", Json::array({0, 1.73, 0})}};
        train["children"].push_back(Json{{"name", "Visual"}});
        Json& tunnels = Child(Root(d, "Travel"), "Tunnels");
        for (const char* way : {"In", "Out"}) Child(Child(tunnels, way), "Rail")["layer"] = 16;
    }
    std::vector<Ref<Core::Character>> figures;
    Core::SeatsForCharacters* seats = nullptr;
};

TEST_F(IntroJourneyRealTrainTest, TheCrewRidesTheHeldTrainOffTheIntroPlaceToTheMap) {
    ASSERT_EQ(rail, nullptr);
    ASSERT_NE(dynamic_cast<RailMachine*>(machine), nullptr);
    ASSERT_EQ(figures.size(), 6u);
    StepFrames(1);
    for (const auto& figure : figures) EXPECT_TRUE(seats->IsAnySeatTakenBy(figure->GetTransform())) << "seated at once";
    RunToTheMap();
    ASSERT_FALSE(topWorld->journal.empty()) << "the map was never shown";
    const int titleEnd = FirstFrame([](const Frame& f) { return !f.titleActive; });
    const int rolling = FirstFrame([](const Frame& f) { return f.factor > 0; });
    const int moved = FirstFrame([&](const Frame& f) { return f.trainX != frames[0].trainX; });
    ASSERT_GT(titleEnd, 0);
    EXPECT_EQ(rolling, titleEnd + 1 + Frames(1.5f) + 2);
    EXPECT_GE(moved, rolling) << "the train moved while it was held";
    EXPECT_TRUE(Intro::IsDone());
    EXPECT_EQ(Locks(), 0);
    EXPECT_FALSE(world.log.Contains(LogLevel::Error, ""));
    for (const auto& figure : figures) EXPECT_TRUE(seats->IsAnySeatTakenBy(figure->GetTransform())) << "still aboard";
}

// A seeded monkey on the screen all through the start: taps, drags and two-finger presses while
// input is locked and after. Whatever it does, the start ends the same way: the intro over, the
// map shown, every lock given back and nothing logged as an error.
class IntroJourneyMonkeyTest : public IntroJourneyTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(IntroJourneyMonkeyTest, TouchesNeverChangeHowTheStartEnds) {
    ScriptedTouches& touches = TouchInput::Of(world).UseScriptedTouches();
    std::mt19937 random(GetParam());
    std::uniform_real_distribution<float> x(0, 2048), y(0, 1536);
    std::uniform_int_distribution<int> action(0, 9);
    bool down[2] = {false, false};
    for (int i = 0; i < 3000 && (topWorld->journal.empty() || Locks() != 0); ++i) {
        const int a = action(random);
        const int finger = a == 9 ? 1 : 0;
        if (!down[finger] && a >= 6) {
            touches.Down(finger, {x(random), y(random)});
            down[finger] = true;
        } else if (down[finger] && a < 3) {
            touches.Up(finger);
            down[finger] = false;
        } else if (down[finger]) {
            touches.MoveBy(finger, {x(random) / 40 - 25, y(random) / 40 - 19});
        }
        StepFrames(1);
    }
    for (int finger = 0; finger < 2; ++finger)
        if (down[finger]) touches.Up(finger);
    StepFrames(2);
    EXPECT_TRUE(Intro::IsDone());
    EXPECT_FALSE(topWorld->journal.empty()) << "the map was never shown";
    EXPECT_EQ(Locks(), 0);
    for (const Frame& f : frames) ASSERT_GE(f.locks, 0);
    EXPECT_FALSE(world.log.Contains(LogLevel::Error, ""));
}

INSTANTIATE_TEST_SUITE_P(Seeds, IntroJourneyMonkeyTest, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace Orvel::Game::Testing
