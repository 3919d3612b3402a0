// The cost of the depth logic: one physics step of a room with 200 sleeping and 20 falling
// physics objects over a few tables, beside the physics layer's step of the same bodies
// without the depth logic. Falling objects are picked up, lifted and let go again once they land,
// as a finger would.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "core/physics/PhysicsObject.h"
#include "core/physics/PhysicsRoom.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"
#include "bench/AllocationCounter.h"
#include "bench/RatioReporter.h"


namespace {

using namespace Orvel;
using namespace Orvel::Core;

constexpr int kSleeping = 200;
constexpr int kFalling = 20;
constexpr int kTables = 4;
constexpr float kStep = 0.02f;
constexpr float kLift = 2.5f;

Vec2 SleepingPosition(int i) { return {-29.0f + 1.16f * static_cast<float>(i % 50), -1.6f + 0.9f * static_cast<float>(i / 50)}; }
Vec2 TablePosition(int i) { return {-21.0f + 14.0f * static_cast<float>(i), 0.0f}; }  // top 0.5, bottom -0.5
Vec2 FallingHome(int i) { return {-24.0f + 2.5f * static_cast<float>(i), -1.0f}; }

// The room, the tables and the boxes, each with a body and a collider. With `depth` the
// boxes are physics objects.
struct Room {
    TestWorld world;
    std::vector<PhysicsObject*> falling;
    std::vector<Rigidbody*> fallingBodies;
    std::vector<int> phase;  // per falling object: 0 landed, 1 held, 2 falling
    SceneObject* hand = nullptr;
    long landings = 0;
    PhysicsRoom* room = nullptr;
    bool depth;

    explicit Room(bool withDepth) : depth(withDepth) {
        auto r = world.CreateDetached("room");
        auto& band = r->AddComponent<BoxCollider>();
        band.SetSize({60, 4.3f});
        band.SetIsTrigger(true);
        room = &r->AddComponent<PhysicsRoom>();
        room->collider = &band;
        world.Attach(std::move(r));
        room->Register();
        hand = &world.CreateObject("hand");
        for (int i = 0; i < kTables; ++i) {
            auto& t = world.CreateObject("table");
            t.SetLayer(8);
            Vec2 p = TablePosition(i);
            t.GetTransform().SetPosition({p.x, p.y, 0});
            auto& box = t.AddComponent<BoxCollider>();
            box.SetSize({6, 1});
            box.SetIsTrigger(true);
        }
        for (int i = 0; i < kSleeping; ++i) Make("sleeping", SleepingPosition(i), BodyType::Kinematic);
        for (int i = 0; i < kFalling; ++i) {
            auto* o = Make("falling", FallingHome(i), BodyType::Dynamic);
            fallingBodies.push_back(o->GetComponent<Rigidbody>());
            falling.push_back(o->GetComponent<PhysicsObject>());
            if (depth) falling.back()->AddOnHitGroundCallback([this](bool) { ++landings; });
            phase.push_back(0);
        }
        world.Step(3);  // the physics objects find the room
    }
    ~Room() { room->Unregister(); }

    SceneObject* Make(const char* name, Vec2 at, BodyType type) {
        auto o = world.CreateDetached(name);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        o->AddComponent<Rigidbody>().SetBodyType(type);
        auto& box = o->AddComponent<BoxCollider>();
        box.SetSize({0.8f, 0.8f});
        box.SetOffset({0, 0.4f});
        box.SetIsTrigger(true);
        if (depth) o->AddComponent<PhysicsObject>().startFrozen = false;
        return &world.Attach(std::move(o));
    }

    void Step() {
        world.Step(1, kStep);
        for (int i = 0; i < kFalling; ++i) {
            auto n = static_cast<size_t>(i);
            if (depth) {
                PhysicsObject& o = *falling[n];
                if (phase[n] == 0 && o.isSleeping()) {
                    o.TakeControl(hand);
                    o.SetTargetHeight(kLift);
                    o.Move({0.3f, 0});
                    phase[n] = 1;
                } else if (phase[n] == 1) {
                    o.ReleaseControl(hand);
                    o.SetTargetHeight(0);
                    phase[n] = 2;
                } else if (phase[n] == 2 && o.isSleeping()) {
                    phase[n] = 0;
                }
            } else {
                // The same bodies without the depth logic: lifted back once they are as low.
                Rigidbody& rb = *fallingBodies[n];
                if (rb.Position().y < FallingHome(i).y) {
                    rb.SetPosition({rb.Position().x, FallingHome(i).y + kLift});
                    rb.ZeroVelocity();
                }
            }
        }
    }
};

void StepRoom(benchmark::State& state) {
    Room room(state.range(0) != 0);
    for (int i = 0; i < 100; ++i) room.Step();
    long long before = BenchAllocations::count.load();
    for (auto _ : state) room.Step();
    state.counters["allocs_per_step"] =
        static_cast<double>(BenchAllocations::count.load() - before) / static_cast<double>(state.iterations());
    state.counters["landings_per_step"] = static_cast<double>(room.landings) / static_cast<double>(state.iterations() + 100);
}

BENCHMARK(StepRoom)->Name("Depth")->Arg(1);
BENCHMARK(StepRoom)->Name("PhysicsLayer")->Arg(0);


}  // namespace

int main(int argc, char** argv) {
    return RatioReporter::Main(argc, argv, {{"depth logic", "Depth/1", "PhysicsLayer/0"}});
}
