// The whole journey as a person plays it, from the program's start: the intro, the map, a way
// chosen by taps, the market, a figure and the mixer's glass carried, the lever, back to the map;
// then the recorded touches replayed by the program itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/Startup.h"
#include "app/StartupScenes.h"
#include "core/characters/Character.h"
#include "core/characters/CharacterManager.h"
#include "core/foundation/IntroState.h"
#include "core/foundation/SystemManager.h"
#include "core/input/InputManager.h"
#include "core/items/ItemHoldable.h"
#include "core/items/ItemHoldableDropTarget.h"
#include "game/travel/Destination.h"
#include "game/travel/DestinationManager.h"
#include "game/travel/TopWorld.h"
#include "game/travel/TrackTopController.h"
#include "game/travel/TrainSeatsLink.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/input/RecordedTouchSources.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/Collider.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareRenderBackend.h"
#include "platform/testing/ImageCompare.h"
#include "tests/platform/settings/TempFolder.h"
#include "platform/testing/TestWorld.h"
#include "platform/input/TouchRecording.h"
#include "tests/app/QuietOptions.h"
#include "tests/app/SceneQueries.h"

namespace Orvel::App {
namespace {

using Testing::FindInScenes;

std::vector<Core::Character*> Figures() {
    std::vector<Core::Character*> all;
    Core::CharacterManager::GetAllCharacters<Core::Character>([&](Core::Character* c) {
        if (c) all.push_back(c);
    });
    return all;
}

int SeatedFigures() {
    auto* seats = Core::SystemManager::Get<Game::TrainSeatsLink>()->GetSeats();
    int n = 0;
    for (Core::Character* c : Figures()) n += seats->IsAnySeatTakenBy(c->GetTransform()) ? 1 : 0;
    return n;
}

bool OnTheMapAndFree() {
    auto* top = Core::SystemManager::Get<Game::TopWorld>(false);
    return top && top->world && top->world->ActiveSelf() && Core::InputManager::Instance()->LockCount() == 0;
}

// The program's world as it starts (content, scenes, the start-up loader), its touches scripted
// here and recorded on their way in.
class GameJourney : public ::testing::Test {
protected:
    GameJourney() {
        Screen::SetSize(2048, 1536);
        Options options = Testing::QuietOptions();
        options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
        PrepareWorld(world, options);
        world.GetModule<Renderer>().Layers().Set({"Background", "Default", "Items", "Front"});  // as the display has them
        world.log.Clear();  // no settings file in a test run
        auto scripted = std::make_unique<ScriptedTouches>(world);
        touches = scripted.get();
        auto recorder = std::make_unique<RecordingTouchSource>(std::move(scripted));
        recording = recorder.get();
        TouchInput::Of(world).SetSource(std::move(recorder));
        loaded = world.LoadScene(kStartupScene) != nullptr;
    }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            world.Step();
            ++frames;
        }
    }
    template <class F>
    bool StepUntil(F&& condition, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !condition(); ++i) Step();
        return condition();
    }
    Vec2 ToScreen(Vec2 at) const {
        const Vec3 s = Camera::Main()->WorldToScreenPoint({at.x, at.y, 0});
        return {s.x, s.y};
    }
    static Vec2 CenterOf(const SceneObject& o) {
        const Collider* collider = o.GetComponent<Collider>();
        return collider ? collider->GetBounds().center.xy() : o.GetTransform().Position().xy();
    }
    static bool OnScreenPixel(Vec2 p) {
        return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Screen::Width()) && p.y < static_cast<float>(Screen::Height());
    }
    bool OnScreen(Vec2 world) const { return OnScreenPixel(ToScreen(world)); }
    // A finger along the sky, this many pixels sideways; the view follows and settles.
    void DragView(float dx) {
        const Vec2 from{dx < 0 ? 1900.0f : 150.0f, 1400};
        touches->Down(0, from);
        Step(2);
        for (int i = 1; i <= 30; ++i) {
            touches->Move(0, {from.x + dx * static_cast<float>(i) / 30, from.y});
            Step();
        }
        touches->Up(0);
        Step(90);
    }
    void Tap(const SceneObject& target) {
        EXPECT_TRUE(OnScreen(CenterOf(target))) << target.Name() << " is tapped where a finger can reach it";
        touches->Down(0, ToScreen(CenterOf(target)));
        Step();
        touches->Up(0);
        Step();
    }
    // A finger down on `from`, moved there in steps and lifted (world points, the view as it stands).
    void Drag(Vec2 from, Vec2 to) {
        const Vec2 a = ToScreen(from), b = ToScreen(to);
        EXPECT_TRUE(OnScreenPixel(a) && OnScreenPixel(b)) << "a drag a finger can make";
        touches->Down(0, a);
        Step(3);
        for (int i = 1; i <= 20; ++i) {
            touches->Move(0, a + (b - a) * (static_cast<float>(i) / 20));
            Step();
        }
        Step(3);
        touches->Up(0, b);
        Step();
    }

    TestWorld world;
    ScriptedTouches* touches = nullptr;
    RecordingTouchSource* recording = nullptr;
    bool loaded = false;
    int frames = 0;
};

TEST_F(GameJourney, FromTheIntroToTheMarketAndBackToTheMapAndTheRecordingReplaysToTheSamePicture) {
    ASSERT_TRUE(loaded);
    auto* destinations = Core::SystemManager::Get<Game::DestinationManager>();
    auto* controller = Core::SystemManager::Get<Game::TrackTopController>();

    // The intro: the title, the crew seated, the train off to the map.
    Step();
    EXPECT_EQ(Figures().size(), 6u);
    EXPECT_EQ(SeatedFigures(), 6) << "the crew aboard from the first frame";
    ASSERT_TRUE(StepUntil([&] { return Core::IntroState::IsDone() && OnTheMapAndFree(); }, 90))
        << "the intro ends on the map with the input free";
    EXPECT_FALSE(destinations->GetDestination(Game::EDestination::Intro)->GetObject().ActiveSelf());

    // The map: the child chooses the way to the market at both forks.
    ASSERT_TRUE(StepUntil([&] { return controller->IsChoosing(); }, 30));
    Tap(*FindInScenes(world, "TopWorld/Map/Tracks/South/Arrow"));
    ASSERT_TRUE(StepUntil([&] { return controller->IsChoosing(); }, 30));
    Tap(*FindInScenes(world, "TopWorld/Map/Tracks/ToMarket/Arrow"));

    // The market: the train in, the figures out at their spots, the lock given back.
    ASSERT_TRUE(StepUntil([&] { return destinations->isAtDestination(); }, 90)) << "the market became ready";
    Game::Destination* market = destinations->GetCurrentDestination();
    ASSERT_EQ(market, destinations->GetDestination(Game::EDestination::Market));
    EXPECT_EQ(Core::InputManager::Instance()->LockCount(), 0);
    EXPECT_EQ(SeatedFigures(), 0) << "everyone stepped out";
    for (Core::Character* c : Figures())
        EXPECT_TRUE(market->GetAreaBounds().Contains(c->GetTransform().Position().xy())) << c->GetObject().Name();
    Step(60);

    // A figure carried over to the mixer, and the mixer's glass carried into its hands.
    SceneObject* glass = FindInScenes(world, "Market/MixerCorner/Glass");
    ASSERT_NE(glass, nullptr);
    Core::Character* cat = nullptr;
    for (Core::Character* c : Figures())
        if (c->GetObject().Name() == "Cat") cat = c;
    ASSERT_NE(cat, nullptr);
    // The mixer stands at the market's right end, beyond the view: the child drags the view there
    // on the empty sky first.
    ASSERT_GT(ToScreen(CenterOf(*glass)).x, static_cast<float>(Screen::Width())) << "the glass starts out of view";
    DragView(-1500);
    const Vec2 glassAt = CenterOf(*glass);
    ASSERT_TRUE(OnScreen(glassAt)) << "the glass in view";
    Drag(cat->GetCenter().xy(), {glassAt.x - 2.5f, glassAt.y});
    Step(60);
    EXPECT_NEAR(cat->GetCenter().x, glassAt.x - 2.5f, 1.0f) << "carried over beside the glass";
    Drag(CenterOf(*glass), cat->GetCenter().xy());
    Step(30);
    const auto* hands = cat->GetObject().GetComponent<Core::ItemHoldableDropTarget>();
    const auto* held = glass->GetComponent<Core::ItemHoldable>();
    EXPECT_TRUE(hands->GetHandInfo(true).item == held || hands->GetHandInfo(false).item == held) << "in a hand";

    // The lever: the figures gathered into the train, which leaves for the map.
    DragView(1500);
    Tap(*FindInScenes(world, "Market/Lever"));
    ASSERT_TRUE(StepUntil([&] { return OnTheMapAndFree(); }, 90)) << "back on the map";
    Step(60);
    EXPECT_EQ(SeatedFigures(), 6) << "all gathered aboard";
    EXPECT_FALSE(market->GetObject().ActiveSelf());
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 0);

    // The last frame drawn as the program draws it.
    world.GetModule<Renderer>().SetBackend(std::make_unique<SoftwareRenderBackend>(2048, 1536));
    Step();
    Image played;
    ASSERT_TRUE(world.GetModule<Renderer>().CaptureFrame(played));

    // The program replays the recording (recording it once more) to the same place and picture.
    const Orvel::Testing::TempFolder folder;
    const std::string touchesPath = (folder / "journey.json").string(), againPath = (folder / "again.json").string();
    std::string error;
    ASSERT_TRUE(recording->Recording().Save(touchesPath, &error)) << error;
    Options options = Testing::QuietOptions();
    options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
    options.frames = frames;
    options.replayPath = touchesPath;
    options.recordPath = againPath;
    options.screenshotPath = (folder / "replayed.png").string();
    bool checked = false;
    RunSummary summary = RunProgram(options, [&](World&) {
        checked = true;
        EXPECT_TRUE(OnTheMapAndFree());
        EXPECT_EQ(SeatedFigures(), 6);
        auto* d = Core::SystemManager::Get<Game::DestinationManager>();
        EXPECT_FALSE(d->GetDestination(Game::EDestination::Market)->GetObject().ActiveSelf()) << "the market was visited and left";
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(summary.errors, 0);
    Image replayed;
    ASSERT_TRUE(Image::LoadPng(options.screenshotPath, replayed));
    const ImageCompareResult same = CompareImages(replayed, played, {.channelTolerance = 0, .maxDifferingFraction = 0});
    EXPECT_TRUE(same.passed) << same.message;
    std::optional<TouchRecording> again = TouchRecording::Load(againPath, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->frames.size(), recording->Recording().frames.size()) << "the replay's touches, recorded again";
}

}  // namespace
}  // namespace Orvel::App
