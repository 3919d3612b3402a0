#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/input/InputManager.h"
#include "game/travel/Destination.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "tests/app/Places.h"
#include "tests/core/physics/DepthTestKit.h"

namespace Orvel::App {
namespace {

using Core::Testing::Landings;
using Core::Testing::MakeObject;

// A play place once the train has stopped there (its floor room registered, as the travel does
// then).
class PlacesPlay : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.ready);
        // Nothing here is looked at: the frames need not be drawn. The sounds are kept.
        w.world.GetModule<Renderer>().SetBackend(std::make_unique<NullRenderBackend>());
        w.world.GetModule<AudioEngine>().UseBackend(std::make_unique<RecordingAudioBackend>());
        ASSERT_TRUE(w.Load(GetParam()));
        destination = Testing::PlaceDestination(w.world, GetParam());
        ASSERT_NE(destination, nullptr);
        destination->OnTrainStopped();
        finger = &w.world.CreateObject("finger");
    }
    // A toy standing on the floor point `floor`, lifted `height` above it and let go.
    Core::PhysicsObject& Drop(Vec2 floor, float height, Landings& landings) {
        auto& toy = MakeObject(w.world, "toy", {floor.x, floor.y});
        landings.Watch(toy);
        w.world.Step(3);
        EXPECT_TRUE(toy.TakeControl(finger));
        toy.SetTargetHeight(height);
        w.world.Step(2);
        EXPECT_TRUE(toy.ReleaseControl(finger));
        toy.SetTargetHeight(0);
        w.world.StepSeconds(1.5f);
        return toy;
    }

    Testing::PlaceWorld w;
    Game::Destination* destination = nullptr;
    SceneObject* finger = nullptr;
};

// A toy lifted over each table lands on its top, and one let go high above the back of the floor
// falls past the rail onto the floor.
TEST_P(PlacesPlay, ToysLandOnItsTablesAndOnItsFloor) {
    std::vector<Collider*> colliders;
    Testing::PlaceRoot(w.world, GetParam())->GetComponentsInChildren<Collider>(colliders);
    int tables = 0;
    for (Collider* top : colliders) {
        if (top->GetObject().Layer() != Testing::kSurfaceLayer) continue;
        ++tables;
        const Bounds surface = top->GetBounds();
        // The table stands on the floor at its object's parent; the toy is held just behind its
        // front, high enough to clear the top.
        const float base = top->GetObject().Parent()->GetTransform().Position().y;
        Landings landings;
        Core::PhysicsObject& toy = Drop({surface.center.x, base + 0.2f}, surface.Max().y - base + 0.5f, landings);
        EXPECT_EQ(landings.calls, std::vector<bool>{true}) << top->GetObject().Parent()->Name();
        EXPECT_NEAR(toy.rigidbody()->Position().y, surface.Max().y, 0.05f) << top->GetObject().Parent()->Name();
    }
    EXPECT_GT(tables, 0);

    const Bounds room = destination->physicsRoom->collider->GetBounds();
    const Vec2 back{-4, room.Max().y - 0.1f};  // left of the stop, behind nothing but the rail
    Landings landings;
    Core::PhysicsObject& toy = Drop(back, 4, landings);
    EXPECT_EQ(landings.calls, std::vector<bool>{false}) << "it lands on the floor";
    EXPECT_NEAR(toy.rigidbody()->Position().y, back.y, 0.05f);
    EXPECT_EQ(w.world.log.Count(LogLevel::Error), 0);
}

// The lever as the child uses it, with the view and the input the game's own scene gives a place:
// a tap turns the handle with the pull sound, the end of the pull asks the place to send the train
// off (once, however often the child taps), and the handle springs back with its own sound.
TEST_P(PlacesPlay, ATapOnTheLeverPullsItAndAsksToLeave) {
    Screen::SetSize(2048, 1536);
    auto& engine = w.world.GetModule<AudioEngine>();
    SceneObject& view = w.world.CreateObject("Main Camera");
    view.GetTransform().SetPosition({0, 7.68f, -10});
    view.AddComponent<Camera>();
    auto& input = w.world.CreateObject("InputManager").AddComponent<Core::InputManager>();
    input.inputMask = Layers::GetMask({"Default", "Ground"});
    ScriptedTouches& touches = TouchInput::Of(w.world).UseScriptedTouches();
    int leaves = 0;
    destination->SetCallbacks([&](Game::Destination& d) {
        EXPECT_EQ(&d, destination);
        ++leaves;
    });
    w.world.Step(2);

    SceneObject* lever = Testing::PlaceRoot(w.world, GetParam())->Find("Lever");
    ASSERT_NE(lever, nullptr);
    const Transform& handle = lever->Find("Handle")->GetTransform();
    const Bounds touchArea = lever->GetComponent<Collider>()->GetBounds();
    const Vec3 at = Camera::Main()->WorldToScreenPoint({touchArea.center.x, touchArea.center.y, 0});
    auto tap = [&] {
        touches.Down(0, {at.x, at.y});
        w.world.Step();
        touches.Up(0);
        w.world.Step();
    };
    tap();
    w.world.StepSeconds(0.4f);
    EXPECT_LT(handle.LocalRotation(), -30.0f) << "the handle is pulled over";
    EXPECT_EQ(engine.Record()->Plays("LeverPull"), 1);
    EXPECT_EQ(leaves, 0) << "not before the pull has ended";
    tap();  // a second tap while the lever is pulled does nothing
    w.world.StepSeconds(1.0f);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(engine.Record()->Plays("LeverPull"), 1);
    EXPECT_EQ(engine.Record()->Plays("LeverBack"), 1);
    EXPECT_NEAR(handle.LocalRotation(), 0.0f, 0.5f) << "the handle is back up";
    EXPECT_EQ(w.world.log.Count(LogLevel::Error), 0);
    EXPECT_EQ(w.world.log.Count(LogLevel::Warning), 0);
}

// The place's ambience plays, looping, while the place is on, stops when it is switched off (the
// place left) and starts again when it is switched on (the next visit).
TEST_P(PlacesPlay, ItsAmbienceLoopsWhileThePlaceIsOn) {
    AudioRecord& record = *w.world.GetModule<AudioEngine>().Record();
    SceneObject* ambience = Testing::PlaceRoot(w.world, GetParam())->Find("Ambience");
    ASSERT_NE(ambience, nullptr);
    const std::string clip = ambience->GetComponent<AudioSource>()->Clip()->Name();
    EXPECT_EQ(record.Plays(clip), 1);
    ASSERT_NE(record.Last(AudioEventKind::Play), nullptr);
    EXPECT_TRUE(record.Last(AudioEventKind::Play)->loop);
    EXPECT_TRUE(ambience->GetComponent<AudioSource>()->IsPlaying());
    destination->GetObject().SetActive(false);
    w.world.Step();
    EXPECT_EQ(record.Count(AudioEventKind::Stop, clip), 1);
    destination->GetObject().SetActive(true);
    w.world.Step();
    EXPECT_EQ(record.Plays(clip), 2);
    EXPECT_TRUE(ambience->GetComponent<AudioSource>()->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(PlayPlaces, PlacesPlay,
                         ::testing::Values("Forest", "Beach", "Candy", "Mural", "Market", "Home"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace Orvel::App
