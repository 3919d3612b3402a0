// One physics step of a play room through the engine layer, beside a bare Box2D world with
// the same bodies. The room: a floor, 200 resting boxes, 20 boxes falling onto them (lifted
// back up once they come to rest low down) and 10 trigger zones along the floor.
// Two kinds of resting box: dynamic bodies at rest, and kinematic ones (how the play logic
// keeps objects that are asleep).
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
            o.AddComponent<Rigidbody>().SetBodyType(kinematicResting ? BodyType::Kinematic : BodyType::Dynamic);
            o.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f});
        }
        for (int i = 0; i < kFalling; ++i) {
            auto& o = world.CreateObject("falling");
            b2Vec2 p = FallingStart(i);
            o.GetTransform().SetPosition({p.x, p.y, 0});
            falling.push_back(&o.AddComponent<Rigidbody>());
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
    void Step() {
        world.Step(1, kStep);
        for (int i = 0; i < kFalling; ++i) {
            Rigidbody* rb = falling[static_cast<size_t>(i)];
            if (rb->Position().y < 1.6f && rb->Velocity().y > -0.1f) {
                b2Vec2 p = FallingStart(i);
                rb->SetPosition({p.x, p.y});
                rb->ZeroVelocity();
            }
        }
    }
};

struct BareRoom {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> falling;

    explicit BareRoom(bool kinematicResting) {
        world.SetAllowSleeping(false);  // as in the engine layer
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
            def.allowSleep = false;
            world.CreateBody(&def)->CreateFixture(&fixture);
        }
        for (int i = 0; i < kFalling; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = FallingStart(i);
            def.allowSleep = false;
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
}

BENCHMARK_TEMPLATE(StepRoom, OurRoom)->Name("Engine/dynamic_resting")->Arg(0);
BENCHMARK_TEMPLATE(StepRoom, BareRoom)->Name("Bare/dynamic_resting")->Arg(0);
BENCHMARK_TEMPLATE(StepRoom, OurRoom)->Name("Engine/kinematic_resting")->Arg(1);
BENCHMARK_TEMPLATE(StepRoom, BareRoom)->Name("Bare/kinematic_resting")->Arg(1);


}  // namespace

int main(int argc, char** argv) {
    return RatioReporter::Main(argc, argv, {{"dynamic_resting", "Engine/dynamic_resting/0", "Bare/dynamic_resting/0"},
                              {"kinematic_resting", "Engine/kinematic_resting/1", "Bare/kinematic_resting/1"}});
}
