#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioPlayer.h"
#include "core/physics/PhysicsDraggable.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "tests/core/input/InputFixture.h"
#include "tests/core/physics/DepthTestKit.h"
#include "tests/platform/audio/AudioTestClips.h"

namespace Orvel::Core::Testing {

struct DraggableOptions {
    Vec2 size{1, 1};  // of the collider, standing on the object's position
    bool ignoreAdaptHaxx = false;
    SceneObject* parent = nullptr;
};

// Things the scene's callbacks write into; a base, so it outlives the world.
struct DragJournal {
    Landings landings;
};

// The whole engine as the app runs it, for one finger and the depth physics: a camera on the
// reference screen and an input manager (from the input tests), a registered room whose floor
// band runs from y -2 to 2 and x -10 to 10, and the shared sound player with the grab and drop
// sounds. Only layer 0 can be touched; the room and the areas lie on kAreaLayer, tables on the
// surface layer.
class DragTest : protected DragJournal, public testing::InputTest {
protected:
    static constexpr int kAreaLayer = 9;

    DragTest() {
        manager->inputMask = Layers::MaskOf(0);
        room = &MakeRoom(world);
        room->GetObject().SetLayer(kAreaLayer);
        SceneObject& audio = world.CreateObject("Audio");
        audio.SetActive(false);
        auto& templ = audio.CreateChild("Template").AddComponent<AudioSource>();
        auto& player = audio.AddComponent<AudioPlayer>();
        player.clips = {Orvel::Testing::SineClip("GenericGrab", 440, 0.2f),
                        Orvel::Testing::SineClip("GenericDrop", 330, 0.2f)};
        player.source = &templ;
        audio.SetActive(true);
    }

    // A physics object that a finger can drag, standing on `position`.
    PhysicsDraggable& Draggable(const std::string& name, Vec2 position, DraggableOptions options = {}) {
        PhysicsObject& object = MakeObject(world, name, position, {.parent = options.parent});
        SceneObject& o = object.GetObject();
        o.SetActive(false);
        auto* box = o.GetComponent<BoxCollider>();
        box->SetSize(options.size);
        box->SetOffset({0, options.size.y / 2});
        auto& draggable = o.AddComponent<PhysicsDraggable>();
        draggable.ignoreAdaptHaxx = options.ignoreAdaptHaxx;
        o.SetActive(true);
        return draggable;
    }
    // Lets the physics objects find the room.
    void Settle() { world.Step(3); }

    // The finger (Down, MoveTo, Up of the input tests) in world points, one frame per call.
    // Moves the finger from `from` to `to` in `steps` frames.
    void Drag(Vec2 from, Vec2 to, int steps) {
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
    }

    AudioRecord& Record() { return *world.GetModule<AudioEngine>().Record(); }
    std::vector<std::string> Played() { return Record().PlayedClips(); }
    static Vec2 Body(PhysicsObject& o) { return o.rigidbody()->Position(); }
    static Vec2 Body(PhysicsDraggable& d) { return Body(*d.physicsObject()); }

    PhysicsRoom* room = nullptr;
};

}  // namespace Orvel::Core::Testing
