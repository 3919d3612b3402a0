#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "core/input/IInputTarget.h"
#include "core/input/InputBehaviour.h"
#include "core/input/InputManager.h"
#include "core/input/InputMarkers.h"
#include "core/input/InputTunnel.h"
#include "core/input/SelectableContent.h"
#include "core/items/FoodItem.h"
#include "core/foundation/SystemManager.h"
#include "game/travel/CameraFocusSystem.h"
#include "game/travel/Destination.h"
#include "game/travel/TrainSwitch.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/math/Bounds.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Layers.h"
#include "platform/testing/TestWorld.h"
#include "tests/app/QuietOptions.h"

namespace Orvel::App {
namespace {

using ::testing::IsEmpty;
using Names = std::vector<std::string>;

constexpr float kScreenWidth = 2048;
constexpr float kScreenHeight = 1536;
constexpr const char* kFigures[] = {"Bird1", "Bird2", "Bird3", "Wolf", "Pig", "Cat"};

// The shared blips every drag gives through the audio player: they say nothing about what was
// touched, so they do not count as its answer.
bool IsSharedDragBlip(const std::string& clip) {
    return clip == "GenericGrab" || clip == "GenericDrop" || clip == "CharacterGrab" || clip == "CharacterDrop";
}

std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (const SceneObject* p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

// Whatever the input manager would answer a touch on: an active collider on a layer it casts
// against, not marked to be ignored, on an object that takes touches (a selectable, an input
// behaviour or a touch target).
bool TakesTouches(const SceneObject& object) {
    if (object.GetComponent<Core::SelectableContent>() || object.GetComponent<Core::InputBehaviour>()) return true;
    for (const auto& c : object.Components())
        if (dynamic_cast<const Core::IInputTarget*>(c.get())) return true;
    return false;
}

struct Touchable {
    Ref<SceneObject> object;
    Ref<Collider> collider;
    std::string path;
    bool pickedUp = false;  // lifted and carried, so it lands when let go
};

std::vector<Touchable> FindTouchables(World& world) {
    LayerMask mask = Layers::kAll;
    std::vector<Collider*> colliders;
    for (const auto& scene : world.LoadedScenes())
        for (const auto& root : scene->Roots()) {
            if (auto* input = root->GetComponentInChildren<Core::InputManager>()) mask = input->inputMask;
            root->GetComponentsInChildren<Collider>(colliders);
        }
    std::vector<Touchable> out;
    for (Collider* collider : colliders) {
        SceneObject& object = collider->GetObject();
        if (!collider->IsActiveAndEnabled() || !Layers::Contains(mask, object.Layer())) continue;
        if (Core::HasMarker<Core::InputIgnoreTarget>(object) || !TakesTouches(object)) continue;
        // A touch helper passes its touches on to the thing it belongs to, which is walked itself.
        if (object.GetComponent<Core::InputTunnel>()) continue;
        if (std::any_of(out.begin(), out.end(), [&](const Touchable& t) { return t.object.Get() == &object; })) continue;
        // Food is let go onto a mouth, where its bites answer (the apple has its own pick-up sound
        // among the food sounds, and nothing more of its own).
        const bool picked = object.GetComponent<Core::SelectableContent>() && !object.GetComponent<Core::FoodItem>();
        out.push_back({&object, collider, PathOf(object), picked});
    }
    // What lies in something touchable first (balls in the toy box, which a touch closes and
    // empties), and the levers last (pulling one leaves the place).
    auto inside = [](const Touchable& t) {
        for (const SceneObject* p = t.object->Parent(); p; p = p->Parent())
            if (TakesTouches(*p)) return true;
        return false;
    };
    std::stable_partition(out.begin(), out.end(), inside);
    std::stable_partition(out.begin(), out.end(), [](const Touchable& t) { return !t.object->GetComponent<Game::TrainSwitch>(); });
    return out;
}

// A real scene from content/ as the program reads it, with a scripted finger and a record of
// what plays. Walk() touches every touchable object in turn at the centre of its collider, the
// view brought over it first, and lists the ones that did not answer with a sound of their own.
class TouchSoundsTest : public ::testing::Test {
protected:
    TouchSoundsTest() {
        Screen::SetSize(int(kScreenWidth), int(kScreenHeight));
        Options options = Testing::QuietOptions();
        options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
        PrepareWorld(world, options);
        world.GetModule<Renderer>().Layers().Set({"Background", "Default", "Items", "Front"});
        world.GetModule<AudioEngine>().UseBackend(std::make_unique<RecordingAudioBackend>());
    }
    ~TouchSoundsTest() override { Screen::ResetSize(); }

    const AudioRecord& Record() { return *world.GetModule<AudioEngine>().Record(); }
    Vec2 ToScreen(Vec2 at) const {
        const Vec3 s = Camera::Main()->WorldToScreenPoint({at.x, at.y, 0});
        return {s.x, s.y};
    }
    static bool OnScreen(Vec2 s) { return s.x > 40 && s.x < kScreenWidth - 40 && s.y > 40 && s.y < kScreenHeight - 40; }
    // The clips of the object's own sounds played since the record held `from` events.
    Names OwnPlaysSince(size_t from) {
        Names clips;
        const auto& events = Record().Events();
        for (size_t i = from; i < events.size(); ++i)
            if (events[i].kind == AudioEventKind::Play && !events[i].clip.empty() && !IsSharedDragBlip(events[i].clip))
                clips.push_back(events[i].clip);
        return clips;
    }

    // Moves the view so that the point is on screen; false when it cannot.
    virtual bool View(Vec2 at) = 0;

    struct Report {
        int touched = 0;
        Names silentOnTouch;   // no sound of its own while touched
        Names silentOnLetGo;   // a thing picked up, quiet when let go
        Names outOfReach;      // could not be brought into view, or another object took the touch
    };
    // Things that touches bring (balls out of the toy box) are walked in a later pass.
    Report Walk() {
        Report report;
        std::vector<Ref<SceneObject>> walked;
        std::vector<std::string> walkedPaths;
        for (int pass = 0; pass < 3; ++pass) {
            std::vector<Touchable> fresh;
            for (Touchable& t : FindTouchables(world)) {
                const bool seen = std::any_of(walked.begin(), walked.end(), [&](const Ref<SceneObject>& w) { return w.Get() == t.object.Get(); });
                // Copies a touch made (fruit out of its box, balls out of the toy box) are walked
                // once, as the first of them.
                const bool copy = pass > 0 && std::find(walkedPaths.begin(), walkedPaths.end(), t.path) != walkedPaths.end();
                if (!seen && !copy) fresh.push_back(std::move(t));
            }
            if (fresh.empty()) break;
            for (const Touchable& t : fresh) {
                walked.emplace_back(t.object.Get());
                walkedPaths.push_back(t.path);
            }
            WalkOver(fresh, walked, report);
        }
        return report;
    }
    void WalkOver(const std::vector<Touchable>& touchables, const std::vector<Ref<SceneObject>>& known, Report& report) {
        for (const Touchable& t : touchables) {
            SceneObject* object = t.object.Get();
            Collider* collider = t.collider.Get();
            if (!object || !collider || !collider->IsActiveAndEnabled()) continue;  // gone with an earlier touch
            const Vec2 centre = collider->GetBounds().center;
            if (!View(centre) || !OnScreen(ToScreen(centre))) {
                report.outOfReach.push_back(t.path + " (off the screen)");
                continue;
            }
            const size_t before = Record().Events().size();
            touches.Down(0, ToScreen(collider->GetBounds().center));
            world.Step(3);
            // The touch reached the object, or the object handed it to something it brought (a
            // box gives the finger a fruit out of it).
            SceneObject* main = Core::InputManager::GetMainHitObject();
            const bool handed = main && main != object &&
                                std::none_of(known.begin(), known.end(), [&](const Ref<SceneObject>& k) { return k.Get() == main; });
            if (main != object && !handed) {
                report.outOfReach.push_back(t.path + " (the touch went to " + (main ? PathOf(*main) : "nothing") + ")");
                touches.Up(0);
                world.StepSeconds(1);
                continue;
            }
            const bool pickedUp = handed ? main->GetComponent<Core::SelectableContent>() && !main->GetComponent<Core::FoodItem>() : t.pickedUp;
            const size_t atLetGo = Record().Events().size();
            touches.Up(0);
            world.StepSeconds(0.75f);
            ++report.touched;
            if (OwnPlaysSince(before).empty()) report.silentOnTouch.push_back(t.path);
            else if (pickedUp && OwnPlaysSince(atLetGo).empty()) report.silentOnLetGo.push_back(t.path);
            world.StepSeconds(0.75f);  // let what was started settle before the next touch
        }
    }

    SceneObject* FindInScenes(const std::string& path) {
        const std::string root = path.substr(0, path.find('/'));
        for (const auto& scene : world.LoadedScenes())
            for (const auto& o : scene->Roots())
                if (o->Name() == root) return root == path ? o.get() : o->Find(path.substr(root.size() + 1));
        return nullptr;
    }

    TestWorld world;
    ScriptedTouches& touches = TouchInput::Of(world).UseScriptedTouches();
};

// The sandbox room, two screens wide: the view is moved by dragging the wall, as a child does.
class SandboxTouchSounds : public TouchSoundsTest {
protected:
    SandboxTouchSounds() {
        loaded = world.LoadScene("sandbox") != nullptr;
        world.StepSeconds(2);  // the toy box fills its pockets at the start
    }
    bool View(Vec2 at) override {
        for (int drag = 0; drag < 4 && !OnScreen(ToScreen(at)); ++drag) {
            const float step = ToScreen(at).x > kScreenWidth / 2 ? -80.0f : 80.0f;
            const Vec2 start{kScreenWidth / 2, 1200};  // on the wall, above the toys
            touches.Down(0, start);
            world.Step();
            for (int i = 1; i <= 10; ++i) {
                touches.Move(0, start + Vec2{step * float(i), 0});
                world.Step();
            }
            touches.Up(0);
            world.StepSeconds(1);
        }
        return OnScreen(ToScreen(at));
    }
    // Down at `from`, along to `to` over some frames, up there; then time to settle.
    void Carry(Vec2 from, Vec2 to) {
        touches.Down(0, ToScreen(from));
        world.Step();
        for (int i = 1; i <= 10; ++i) {
            touches.Move(0, ToScreen(from + (to - from) * (float(i) / 10)));
            world.Step();
        }
        touches.Up(0);
        world.StepSeconds(1.5f);
    }
    int SeatSounds() {
        int n = 0;
        for (const AudioEvent& e : Record().Events()) n += e.kind == AudioEventKind::Play && e.clip == "Seat" && e.source == "Bench";
        return n;
    }
    bool loaded = false;
};

// The market as the program has it once the train has stopped there: the game's scene (camera,
// view focus, input, sound player, travel and the six figures of the crew, who come out of the
// train onto the market's spots), the side-view train and the market itself. The view is put over
// each thing through the focus handle.
class MarketTouchSounds : public TouchSoundsTest {
protected:
    MarketTouchSounds() {
        loaded = world.LoadScene("Game", LoadSceneMode::Additive) != nullptr &&
                 world.LoadScene("Train", LoadSceneMode::Additive) != nullptr &&
                 world.LoadScene("Market", LoadSceneMode::Additive) != nullptr;
        world.Step(2);
        focus = Core::SystemManager::Get<Game::CameraFocusSystem>(false);
        for (const auto& scene : world.LoadedScenes())
            for (const auto& o : scene->Roots())
                if (o->Name() == "Market") market = o->GetComponent<Game::Destination>();
        if (!market || !focus) return;
        // The view kept inside the place, as the travel keeps it there.
        area = market->GetAreaBounds();
        focus->SetConfineArea(area);
        market->OnTrainStopped();
        market->Enter(false);
        world.StepSeconds(6);  // the camera pans over the spots and the figures come out
    }
    bool View(Vec2 at) override {
        if (OnScreen(ToScreen(at))) return true;
        const Vec3 handle = focus->GetHandlePosition();
        focus->SetHandlePosition({at.x, area.center.y, handle.z});
        focus->SnapToHandle();
        world.Step(2);
        return OnScreen(ToScreen(at));
    }
    int FiguresOnTheFloor() {
        int n = 0;
        for (const char* name : kFigures)
            if (SceneObject* f = FindInScenes(std::string("Market/") + name + "Home/" + name)) n += f->ActiveInHierarchy();
        return n;
    }
    bool loaded = false;
    Game::Destination* market = nullptr;
    Game::CameraFocusSystem* focus = nullptr;
    Bounds area;
};

// Every toy, figure and thing of the room answers a touch with a sound of its own, and every one
// that is picked up answers again when it is let go.
TEST_F(SandboxTouchSounds, EveryTouchableThingAnswersWithItsOwnSound) {
    ASSERT_TRUE(loaded);
    const Report report = Walk();
    EXPECT_GE(report.touched, 30) << "the room's toys, figures, foods, toy box and teleport spot";
    EXPECT_THAT(report.silentOnTouch, IsEmpty());
    EXPECT_THAT(report.silentOnLetGo, IsEmpty());
    EXPECT_THAT(report.outOfReach, IsEmpty());
}

// The bench puffs when a figure sits down on it, each time one does, and not when one is taken off.
TEST_F(SandboxTouchSounds, TheBenchAnswersEveryFigureThatSitsDown) {
    ASSERT_TRUE(loaded);
    SceneObject* bench = FindInScenes("Bench/Seat2");
    ASSERT_NE(bench, nullptr);
    const Vec3 seat = bench->GetTransform().Position();
    ASSERT_TRUE(View({seat.x, seat.y}));
    const Vec2 onSeat{seat.x, seat.y + 1.2f};  // the figure held by its middle, feet just above the seat
    int expected = 0;
    for (const char* name : {"Cat", "Pig"}) {
        SCOPED_TRACE(name);
        SceneObject* figure = FindInScenes(std::string("Characters/") + name);
        ASSERT_NE(figure, nullptr);
        Carry(figure->GetTransform().Position() + Vec3{0, 1, 0}, onSeat);
        EXPECT_EQ(SeatSounds(), ++expected);
    }
    // The figure on the middle seat is taken off again and set down on the floor.
    Carry(onSeat, {seat.x - 4, seat.y - 1});
    EXPECT_EQ(SeatSounds(), expected);
}

// The same in the market, for its own things and for the figures the train brings.
TEST_F(MarketTouchSounds, EveryTouchableThingAnswersWithItsOwnSound) {
    ASSERT_TRUE(loaded);
    ASSERT_NE(market, nullptr);
    ASSERT_NE(focus, nullptr);
    ASSERT_EQ(FiguresOnTheFloor(), 6) << "the crew came out of the train into the market";
    const Report report = Walk();
    EXPECT_GE(report.touched, 7) << "the lever and the six figures";
    EXPECT_THAT(report.silentOnTouch, IsEmpty());
    EXPECT_THAT(report.silentOnLetGo, IsEmpty());
    EXPECT_THAT(report.outOfReach, IsEmpty());
}

}  // namespace
}  // namespace Orvel::App
