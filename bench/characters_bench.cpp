// The cost of the figures: frames of a room with six idle figures, each with its animator, and
// the calls toys make on a figure every now and then (a reaction drawn, an animation asked
// after, Default played again). Both must allocate nothing once settled.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "core/characters/Character.h"
#include "core/physics/PhysicsRoom.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ControllerFile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"

namespace {

using namespace Orvel;
using namespace Orvel::Core;

constexpr const char* kController = R"({ "layers": [ { "name": "Base", "default": "Default", "states": [
  { "name": "Default", "clip": { "name": "Default", "length": 1, "loop": true,
      "curves": [ { "path": "Root", "property": "scale.x", "keys": [[0, 1], [1, 1.1]] } ] } },
  { "name": "HeadBob", "clip": { "name": "HeadBob", "length": 0.2 }, "transitions": [ { "to": "Default" } ] },
  { "name": "HeadBob2", "clip": { "name": "HeadBob2", "length": 0.2 }, "transitions": [ { "to": "Default" } ] },
  { "name": "HeadBob3", "clip": { "name": "HeadBob3", "length": 0.2 }, "transitions": [ { "to": "Default" } ] },
  { "name": "Swag", "clip": { "name": "Swag", "length": 0.2 }, "transitions": [ { "to": "Default" } ] },
  { "name": "SwagWave", "clip": { "name": "SwagWave", "length": 0.2 }, "transitions": [ { "to": "Default" } ] },
  { "name": "None" } ] } ] })";

struct Room {
    TestWorld world;
    std::vector<Character*> figures;
    PhysicsRoom* room = nullptr;

    Room() {
        auto r = world.CreateDetached("room");
        auto& band = r->AddComponent<BoxCollider>();
        band.SetSize({20, 4.3f});
        band.SetIsTrigger(true);
        room = &r->AddComponent<PhysicsRoom>();
        room->collider = &band;
        world.Attach(std::move(r));
        room->Register();
        std::string error;
        ControllerPtr controller = ParseAnimatorController(kController, "figure.json", "figure", nullptr, error);
        SceneObject& home = world.CreateObject("Characters");
        const char* kinds[] = {"Bird1", "Bird2", "Bird3", "Wolf", "Pig", "Cat"};
        for (int i = 0; i < 6; ++i) {
            SceneObject& o = home.CreateChild(kinds[i]);
            o.SetActive(false);
            o.GetTransform().SetLocalPosition({-7.5f + 3.0f * static_cast<float>(i), 0, 0});
            o.AddComponent<Rigidbody>();
            auto& box = o.AddComponent<BoxCollider>();
            box.SetSize({1, 2});
            box.SetOffset({0, 1});
            box.SetIsTrigger(true);
            SceneObject& root = o.CreateChild("Root");
            root.CreateChild("Head");
            o.AddComponent<Animator>().controller = Asset<AnimatorController>("figure", controller);
            auto& figure = o.AddComponent<Character>();
            figure.nodeRoot = Ref<Transform>(&root.GetTransform());
            o.SetActive(true);
            figures.push_back(&figure);
        }
        world.Step(120);
    }
    ~Room() { room->Unregister(); }
};

void IdleFrames(benchmark::State& state) {
    Room room;
    const long long before = BenchAllocations::count.load();
    for (auto _ : state) room.world.Step();
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchAllocations::count.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(IdleFrames);

// Each pass reacts (from Default), asks what plays and plays Default again, on every figure.
void Reactions(benchmark::State& state) {
    Room room;
    long long reacted = 0;
    const long long before = BenchAllocations::count.load();
    for (auto _ : state) {
        for (Character* figure : room.figures) {
            figure->PlayReactAnimation();
            reacted += figure->lastPlayedAnimation() != ECharacterAnimation::Default;
            benchmark::DoNotOptimize(figure->IsAnimationPlaying(ECharacterAnimation::Default));
            figure->PlayAnimation(ECharacterAnimation::Default);
        }
        room.world.Step();
    }
    state.counters["allocs_per_pass"] =
        static_cast<double>(BenchAllocations::count.load() - before) / static_cast<double>(state.iterations());
    state.counters["reactions_per_pass"] = static_cast<double>(reacted) / static_cast<double>(state.iterations());
}
BENCHMARK(Reactions);

}  // namespace

BENCHMARK_MAIN();
