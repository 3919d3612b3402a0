// Physics costs through the engine layer.
// - One physics step of a play room, beside a bare Box2D world with the same bodies and Box2D's
//   default settings (sleeping on). The room: a floor, 200 resting boxes, 20 boxes falling onto
//   them (lifted back up once they come to rest low down) and 10 trigger zones along the floor.
//   Two kinds of resting box: dynamic bodies at rest, and kinematic ones (how the play logic
//   keeps objects that are asleep).
// - A frame of a wide room of resting toys (kinematic body, box, trigger touch area on a child),
//   1 000 against 10 000: what a resting toy costs a frame.
// - Making and removing 100 toys in a world already holding 1 000 or 10 000.
//   cmake --preset release && cmake --build build/release --target physics_step_bench
//   build/release/bench/physics_step_bench
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"
#include "bench/AllocationCounter.h"
#include "bench/RatioReporter.h"


namespace {

using namespace Orvel;

constexpr int kResting = 200;
constexpr int kFalling = 20;
constexpr int kTriggers = 10;
constexpr float kStep = 0.02f;

// Resting boxes stand in two rows of 100 on a floor 60 wide; triggers sit over them.
b2Vec2 RestingPosition(int i) { return {-29.5f + 0.6f * static_cast<float>(i % 100), 0.25f + 0.5f * static_cast<float>(i / 100)}; }
b2Vec2 FallingStart(int i) { return {-28.0f + 2.9f * static_cast<float>(i), 8.0f + 0.37f * static_cast<float>(i % 7)}; }
b2Vec2 TriggerPosition(int i) { return {-27.0f + 6.0f * static_cast<float>(i), 1.0f}; }

struct OurRoom {
    TestWorld world;
    std::vector<Rigidbody*> falling;

    explicit OurRoom(bool kinematicResting) {
        auto& floor = world.CreateObject("floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({60, 1});
        for (int i = 0; i < kResting; ++i) {
            auto& o = world.CreateObject("resting");
            b2Vec2 p = RestingPosition(i);
            o.GetTransform().SetPosition({p.x, p.y, 0});
            auto& rb = o.AddComponent<Rigidbody>();
            rb.SetBodyType(kinematicResting ? BodyType::Kinematic : BodyType::Dynamic);
            rb.SetAngularDamping(0);  // as Box2D's default, so both rooms simulate the same bodies
            o.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f});
        }
        for (int i = 0; i < kFalling; ++i) {
            auto& o = world.CreateObject("falling");
            b2Vec2 p = FallingStart(i);
            o.GetTransform().SetPosition({p.x, p.y, 0});
            falling.push_back(&o.AddComponent<Rigidbody>());
            falling.back()->SetAngularDamping(0);
            o.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f});
        }
        for (int i = 0; i < kTriggers; ++i) {
            auto& o = world.CreateObject("zone");
            b2Vec2 p = TriggerPosition(i);
            o.GetTransform().SetPosition({p.x, p.y, 0});
            auto& box = o.AddComponent<BoxCollider>();
            box.SetSize({3, 2});
            box.SetIsTrigger(true);
        }
    }
    size_t AwakeCount() { return world.GetModule<PhysicsWorld>().AwakeBodyCount(); }
    void Step() {
        world.Step(1, kStep);
        for (int i = 0; i < kFalling; ++i) {
            Rigidbody* rb = falling[static_cast<size_t>(i)];
            if (rb->Position().y < 1.6f && rb->Velocity().y > -0.1f) {
                b2Vec2 p = FallingStart(i);
                rb->SetPosition({p.x, p.y});
                rb->SetRotation(0);
                rb->ZeroVelocity();
            }
        }
    }
};

struct BareRoom {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> falling;

    explicit BareRoom(bool kinematicResting) {
        b2PolygonShape box;
        b2BodyDef floorDef;
        floorDef.position.Set(0, -0.5f);
        box.SetAsBox(30, 0.5f);
        world.CreateBody(&floorDef)->CreateFixture(&box, 1.0f);
        box.SetAsBox(0.25f, 0.25f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1;
        fixture.friction = 0.4f;
        for (int i = 0; i < kResting; ++i) {
            b2BodyDef def;
            def.type = kinematicResting ? b2_kinematicBody : b2_dynamicBody;
            def.position = RestingPosition(i);
            world.CreateBody(&def)->CreateFixture(&fixture);
        }
        for (int i = 0; i < kFalling; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = FallingStart(i);
            b2Body* body = world.CreateBody(&def);
            body->CreateFixture(&fixture);
            falling.push_back(body);
        }
        b2PolygonShape zone;
        zone.SetAsBox(1.5f, 1);
        b2FixtureDef sensor;
        sensor.shape = &zone;
        sensor.isSensor = true;
        for (int i = 0; i < kTriggers; ++i) {
            b2BodyDef def;
            def.position = TriggerPosition(i);
            world.CreateBody(&def)->CreateFixture(&sensor);
        }
    }
    size_t AwakeCount() {
        size_t n = 0;
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) n += b->IsAwake() ? 1 : 0;
        return n;
    }
    void Step() {
        world.Step(kStep, 8, 3);
        for (int i = 0; i < kFalling; ++i) {
            b2Body* body = falling[static_cast<size_t>(i)];
            if (body->GetPosition().y < 1.6f && body->GetLinearVelocity().y > -0.1f) {
                body->SetTransform(FallingStart(i), 0);
                body->SetLinearVelocity({0, 0});
                body->SetAngularVelocity(0);
            }
        }
    }
};

template <class Room>
void StepRoom(benchmark::State& state) {
    Room room(state.range(0) != 0);
    for (int i = 0; i < 100; ++i) room.Step();  // settle
    long long before = BenchAllocations::count.load();
    for (auto _ : state) room.Step();
    state.counters["allocs_per_step"] =
        static_cast<double>(BenchAllocations::count.load() - before) / static_cast<double>(state.iterations());
    state.counters["awake"] = static_cast<double>(room.AwakeCount());
}

// A wide room of resting toys: each a kinematic body with a box, and a trigger touch area on a
// child, 1.5 apart on a grid, over a floor, with a trigger zone every 100 toys.
struct WideRoom {
    TestWorld world;

    explicit WideRoom(int toys) {
        auto& floor = world.CreateObject("floor");
        floor.GetTransform().SetPosition({0, -1, 0});
        floor.AddComponent<BoxCollider>().SetSize({400, 1});
        for (int i = 0; i < toys; ++i) {
            auto& toy = world.CreateObject("toy");
            toy.GetTransform().SetPosition({-150.0f + 1.5f * static_cast<float>(i % 200), 1.5f * static_cast<float>(i / 200), 0});
            toy.AddComponent<Rigidbody>().SetBodyType(BodyType::Kinematic);
            toy.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f});
            auto& touch = toy.CreateChild("touch").AddComponent<BoxCollider>();
            touch.SetSize({0.8f, 0.8f});
            touch.SetIsTrigger(true);
            if (i % 100 == 0) {
                auto& zone = world.CreateObject("zone");
                zone.GetTransform().SetPosition(toy.GetTransform().Position());
                auto& box = zone.AddComponent<BoxCollider>();
                box.SetSize({3, 3});
                box.SetIsTrigger(true);
            }
        }
    }
};

void BM_WideRoomRestingFrame(benchmark::State& state) {
    WideRoom room(static_cast<int>(state.range(0)));
    room.world.Step(120);  // settled: Box2D has put the resting bodies to sleep
    long long before = BenchAllocations::count.load();
    for (auto _ : state) room.world.Step(1);
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchAllocations::count.load() - before) / static_cast<double>(state.iterations());
    state.counters["awake"] = static_cast<double>(room.world.GetModule<PhysicsWorld>().AwakeBodyCount());
}
BENCHMARK(BM_WideRoomRestingFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 100 toys made (a body, a box and a trigger child each) and removed again, in a room that holds
// many more; no physics step falls due, so only making and removing is measured.
void BM_MakeAndRemoveToys(benchmark::State& state) {
    WideRoom room(static_cast<int>(state.range(0)));
    room.world.Step(2);
    room.world.GetTime().fixedDeltaTime = 1e9f;
    // The toys go under one parent of their own, so the scene's root list (which its removal
    // walks) stays out of the measure.
    auto& batch = room.world.CreateObject("batch");
    std::vector<SceneObject*> made;
    made.reserve(100);
    for (auto _ : state) {
        made.clear();
        for (int i = 0; i < 100; ++i) {
            auto& toy = room.world.CreateObject("made", &batch);
            toy.GetTransform().SetPosition({-150.0f + 3.0f * static_cast<float>(i), 40, 0});
            toy.AddComponent<Rigidbody>().SetBodyType(BodyType::Kinematic);
            toy.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f});
            auto& touch = toy.CreateChild("touch").AddComponent<BoxCollider>();
            touch.SetSize({0.8f, 0.8f});
            touch.SetIsTrigger(true);
            made.push_back(&toy);
        }
        Physics::SyncTransforms();
        for (SceneObject* o : made) room.world.Destroy(*o);
        room.world.Step(1);
    }
}
BENCHMARK(BM_MakeAndRemoveToys)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A whole room of toys unloaded at once (the toys' parent destroyed), timed alone: removal must
// cost the same per toy whatever the room holds.
void BM_UnloadRoom(benchmark::State& state) {
    const int toys = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            TestWorld world;
            auto& parent = world.CreateObject("toys");
            for (int i = 0; i < toys; ++i) {
                auto& toy = world.CreateObject("toy", &parent);
                toy.GetTransform().SetPosition({-150.0f + 1.5f * static_cast<float>(i % 200), 1.5f * static_cast<float>(i / 200), 0});
                toy.AddComponent<Rigidbody>().SetBodyType(BodyType::Kinematic);
                toy.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f});
                auto& touch = toy.CreateChild("touch").AddComponent<BoxCollider>();
                touch.SetSize({0.8f, 0.8f});
                touch.SetIsTrigger(true);
            }
            world.Step(60);
            state.ResumeTiming();
            world.Destroy(parent);
            world.Step(1);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UnloadRoom)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_TEMPLATE(StepRoom, OurRoom)->Name("Engine/dynamic_resting")->Arg(0);
BENCHMARK_TEMPLATE(StepRoom, BareRoom)->Name("Bare/dynamic_resting")->Arg(0);
BENCHMARK_TEMPLATE(StepRoom, OurRoom)->Name("Engine/kinematic_resting")->Arg(1);
BENCHMARK_TEMPLATE(StepRoom, BareRoom)->Name("Bare/kinematic_resting")->Arg(1);


}  // namespace

int main(int argc, char** argv) {
    return RatioReporter::Main(
        argc, argv,
        {{"dynamic_resting (engine / bare Box2D)", "Engine/dynamic_resting/0", "Bare/dynamic_resting/0"},
         {"kinematic_resting (engine / bare Box2D)", "Engine/kinematic_resting/1", "Bare/kinematic_resting/1"},
         {"wide room frame (10 000 / 1 000 toys)", "BM_WideRoomRestingFrame/10000", "BM_WideRoomRestingFrame/1000"},
         {"make and remove 100 toys (among 10 000 / 1 000)", "BM_MakeAndRemoveToys/10000", "BM_MakeAndRemoveToys/1000"},
         {"unload a room (10 000 / 1 000 toys; 10 would be linear)", "BM_UnloadRoom/10000/iterations:5",
          "BM_UnloadRoom/1000/iterations:5"}});
}
