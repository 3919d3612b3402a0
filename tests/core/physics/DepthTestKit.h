#pragma once
#include <string>
#include <vector>

#include "core/physics/PhysicsFallThrough.h"
#include "core/physics/PhysicsObject.h"
#include "core/physics/PhysicsRoom.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core::Testing {

constexpr int kSurfaceLayer = 8;

// A registered room whose floor band, after the paddings, runs from y -2 (front) to 2 (back)
// and from x -10 to 10.
inline PhysicsRoom& MakeRoom(World& world, bool registered = true) {
    auto o = world.CreateDetached("room");
    auto& box = o->AddComponent<BoxCollider>();
    box.SetSize({20, 4.3f});
    box.SetIsTrigger(true);
    auto& room = o->AddComponent<PhysicsRoom>();
    room.collider = &box;
    world.Attach(std::move(o));
    if (registered) room.Register();
    return room;
}

// A table: a trigger box on the surface layer.
inline SceneObject& MakeTable(World& world, const std::string& name, Vec2 center, Vec2 size) {
    auto& o = world.CreateObject(name);
    o.SetLayer(kSurfaceLayer);
    o.GetTransform().SetPosition({center.x, center.y, 0});
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return o;
}

struct ObjectOptions {
    bool stackable = false;
    bool onlyFloor = false;
    bool startFrozen = false;
    int layer = 0;
    SceneObject* parent = nullptr;
};

// A unit box standing on its position (its pivot at the bottom).
inline PhysicsObject& MakeObject(World& world, const std::string& name, Vec2 position, ObjectOptions options = {}) {
    auto o = world.CreateDetached(name);
    o->SetLayer(options.layer);
    o->GetTransform().SetLocalPosition({position.x, position.y, 0});
    o->AddComponent<Rigidbody>();
    auto& box = o->AddComponent<BoxCollider>();
    box.SetSize({1, 1});
    box.SetOffset({0, 0.5f});
    box.SetIsTrigger(true);
    auto& po = o->AddComponent<PhysicsObject>();
    po.stackable = options.stackable;
    po.onlyFloor = options.onlyFloor;
    po.startFrozen = options.startFrozen;
    world.Attach(std::move(o), options.parent);
    return po;
}

// Counts landings and what they were.
struct Landings {
    std::vector<bool> calls;
    void Watch(PhysicsObject& o) {
        o.AddOnHitGroundCallback([this](bool onSurface) { calls.push_back(onSurface); });
    }
};

}  // namespace Orvel::Core::Testing
