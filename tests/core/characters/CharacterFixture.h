#pragma once
// A figure as the app builds one, made in code: a home container, the figure's object (named after
// its kind) with a body, a collider, an animator, the Character and the finger's draggable, and a
// small rig. The controller has the states the life cycle goes through; Pickup, Land and the
// reactions move on by themselves, as a figure's own controller does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/audio/AudioPlayer.h"
#include "core/characters/Character.h"
#include "core/physics/PhysicsDraggable.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ControllerFile.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/world/World.h"
#include "tests/core/input/InputFixture.h"
#include "tests/core/physics/DepthTestKit.h"
#include "tests/platform/audio/AudioTestClips.h"

namespace Orvel::Core::Testing {

struct RigState {
    const char* name;
    float length;  // seconds
    bool loop;
    const char* next = nullptr;  // moved on to at the end
};

// Every state shows a clip of its own name; "None" shows nothing.
inline std::string RigController() {
    const std::vector<RigState> states = {
        {"Default", 1, true},     {"Pickup", 0.2f, false, "Held"}, {"Held", 1, true},
        {"Fall", 1, true},        {"Land", 0.2f, false, "Default"}, {"Eat", 0.2f, false, "Default"},
        {"Drink", 0.2f, false, "Default"},       {"Sit", 1, true},                 {"Dance_3", 1, true},
        {"HeadBob", 0.2f, false, "Default"},  {"HeadBob2", 0.2f, false, "Default"},
        {"HeadBob3", 0.2f, false, "Default"}, {"Swag", 0.2f, false, "Default"},
        {"SwagWave", 0.2f, false, "Default"}, {"Scare_1", 0.2f, false, "Default"},
        {"Scare_2", 0.2f, false, "Default"},  {"Scare_3", 0.2f, false, "Default"},
    };
    std::string json = R"({ "layers": [ { "name": "Base", "default": "Default", "states": [)";
    for (const RigState& s : states) {
        json += std::string(R"({ "name": ")") + s.name + R"(", "clip": { "name": ")" + s.name +
                R"(", "length": )" + std::to_string(s.length) + R"(, "loop": )" + (s.loop ? "true" : "false") +
                R"(, "curves": [ { "path": "Root", "property": "scale.x", "keys": [[0, 1]] } ] })";
        if (s.next) json += std::string(R"(, "transitions": [ { "to": ")") + s.next + R"(", "exitTime": 1 } ])";
        json += "},";
    }
    json += R"({ "name": "None" } ] } ] })";
    return json;
}

// The rig under the node root, depth first: Root { Body { Head, Hand_Left, handright } }.
struct FigureOptions {
    Vec2 position{0, 0};
    float startHeight = 0.5f;  // of the draggable
    // Extra components on the figure's object, added before it starts.
    std::function<void(SceneObject&)> extend = nullptr;
};

// Remembers what the figure asked of its hands and drop targets.
struct LinkJournal {
    std::vector<bool> selectable;
    std::vector<bool> dropDisabled;
};

class FakeHands : public Component, public ICharacterHands, public ICharacterDropTarget {
public:
    LinkJournal* journal = nullptr;
    void ChangeItemSelectionState(bool selectable) override { journal->selectable.push_back(selectable); }
    void SetDropDisabled(bool disabled) override { journal->dropDisabled.push_back(disabled); }
};

class FakeClothing : public Component, public ICharacterClothing {
public:
    CallbackList<> changed;
    CallbackList<>& OnClothUpdate() override { return changed; }
};

// The world's food sound player: remembers each request; every sound lasts `seconds`.
struct FoodSound {
    ECharacter character;
    bool drink;
    int type;
    float pitch;
    double at;  // world time
};
class FakeFoodSounds : public Component, public IFoodSounds {
public:
    std::vector<FoodSound>* journal = nullptr;
    float seconds = 1;
    float PlayFood(ECharacter c, EFoodType type, float pitch) override {
        journal->push_back({c, false, static_cast<int>(type), pitch, Now()});
        return seconds;
    }
    float PlayDrink(ECharacter c, EDrink type, float pitch) override {
        journal->push_back({c, true, static_cast<int>(type), pitch, Now()});
        return seconds;
    }
    double Now() const;
};

class CharacterTest : public testing::InputTest {
protected:
    CharacterTest() {
        manager->inputMask = Layers::MaskOf(0);
        room = &MakeRoom(world);
        room->GetObject().SetLayer(9);
        SceneObject& audio = world.CreateObject("Audio");
        audio.SetActive(false);
        auto& templ = audio.CreateChild("Template").AddComponent<AudioSource>();
        auto& player = audio.AddComponent<AudioPlayer>();
        player.clips = {Orvel::Testing::SineClip("CharacterGrab", 440, 0.2f),
                        Orvel::Testing::SineClip("GenericGrab", 440, 0.2f),
                        Orvel::Testing::SineClip("GenericDrop", 330, 0.2f),
                        Orvel::Testing::SineClip("CharacterDrop", 330, 0.2f),
                        Orvel::Testing::SineClip("CharacterPickupItem", 550, 0.2f)};
        player.source = &templ;
        audio.SetActive(true);
        home = &world.CreateObject("Characters");

        std::string error;
        controller = ParseAnimatorController(RigController(), "rig.json", "rig", nullptr, error);
        EXPECT_TRUE(controller) << error;
    }

    // A figure of the given object name in the home container; null when its creation failed.
    Character* Figure(const std::string& name, FigureOptions options = {}) {
        SceneObject& o = home->CreateChild(name);
        o.SetActive(false);
        o.GetTransform().SetLocalPosition({options.position.x, options.position.y, 0});
        o.AddComponent<Rigidbody>();
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize({1, 2});
        box.SetOffset({0, 1});
        box.SetIsTrigger(true);
        SceneObject& root = o.CreateChild("Root");
        SceneObject& body = root.CreateChild("Body");
        body.CreateChild("Head");
        body.CreateChild("Hand_Left");
        body.CreateChild("handright");
        auto& animator = o.AddComponent<Animator>();
        animator.controller = Asset<AnimatorController>("rig", controller);
        auto& figure = o.AddComponent<Character>();
        figure.startFrozen = false;
        figure.nodeRoot = Ref<Transform>(&root.GetTransform());
        figure.visualRoot = Ref<Transform>(&root.GetTransform());
        figure.visualOffset = {0.25f, -0.1f};
        auto& draggable = o.AddComponent<PhysicsDraggable>();
        draggable.startHeight = options.startHeight;
        if (options.extend) options.extend(o);
        o.SetActive(true);
        return o.GetComponent<Character>();
    }

    void Settle() { world.Step(3); }
    void Drag(Vec2 from, Vec2 to, int steps) {
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
    }

    // The animator states shown, one entry per change, while `frames` frames run.
    std::vector<std::string> StatesOver(const Character& figure, int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            world.Step();
            Note(figure, seen);
        }
        return seen;
    }
    static void Note(const Character& figure, std::vector<std::string>& seen) {
        const std::string& state = figure.GetObject().GetComponent<Animator>()->CurrentStateName();
        if (seen.empty() || seen.back() != state) seen.push_back(state);
    }
    static std::string State(const Character& figure) {
        return figure.GetObject().GetComponent<Animator>()->CurrentStateName();
    }

    std::vector<std::string> Played() { return world.GetModule<AudioEngine>().Record()->PlayedClips(); }
    static Vec2 Body(const Character& c) { return c.rigidbody()->Position(); }

    // Installs the food sound player of this world.
    FakeFoodSounds& FoodSoundPlayer(std::vector<FoodSound>& journal) {
        auto& player = world.CreateObject("FoodAudio").AddComponent<FakeFoodSounds>();
        player.journal = &journal;
        world.GetServices().Get<FoodSoundsSlot>().player = Ref<Component>(&player);
        return player;
    }

    PhysicsRoom* room = nullptr;
    SceneObject* home = nullptr;
    ControllerPtr controller;
};

inline double FakeFoodSounds::Now() const { return GetObject().GetWorld()->GetTime().time; }

}  // namespace Orvel::Core::Testing
