// The cost of the figures: frames of a room with six idle figures, each with its animator, the
// calls toys make on a figure every now and then (a reaction drawn, an animation asked after,
// Default played again), and the registry's queries other parts make (the closest figure to a
// point, the figures in a box). All must allocate nothing once settled.
//   cmake --preset release && cmake --build build/release --target characters_bench
//   build/release/bench/characters_bench
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "core/characters/Character.h"
#include "core/characters/CharacterManager.h"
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

// Points along the room, so the answer changes from query to query.
constexpr Vec3 kPoints[] = {{-8, 0.5f, 0}, {-3.2f, 1, 0}, {0.4f, 0, 0}, {4.1f, 2, 0}, {7.9f, 0.2f, 0}, {1.5f, 3, 0}};

// The figure nearest a point, among the six.
void ClosestFigureAmongSix(benchmark::State& state) {
    Room room;
    size_t i = 0;
    int found = 0;
    const long long before = BenchAllocations::count.load();
    for (auto _ : state) {
        ICharacter* closest = CharacterManager::GetClosestCharacter(kPoints[i++ % std::size(kPoints)]);
        found += closest != nullptr;
        benchmark::DoNotOptimize(closest);
    }
    state.counters["allocs_per_query"] =
        static_cast<double>(BenchAllocations::count.load() - before) / static_cast<double>(state.iterations());
    state.counters["found_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(ClosestFigureAmongSix);

// Every figure whose collider meets a box about two figures wide, into a list the caller keeps.
void FiguresInBounds(benchmark::State& state) {
    Room room;
    std::vector<Ref<Character>> list;
    list.reserve(room.figures.size());
    size_t i = 0;
    long long found = 0;
    const long long before = BenchAllocations::count.load();
    for (auto _ : state) {
        list.clear();
        const Vec3 p = kPoints[i++ % std::size(kPoints)];
        CharacterManager::GetCharactersInBounds(Bounds({p.x, p.y}, {3.5f, 2}), list);
        found += static_cast<long long>(list.size());
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["allocs_per_query"] =
        static_cast<double>(BenchAllocations::count.load() - before) / static_cast<double>(state.iterations());
    state.counters["found_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(FiguresInBounds);

}  // namespace

BENCHMARK_MAIN();
