// The moving parts of a busy play place: six rigged figures of twenty animated nodes each, a
// particle system keeping about 200 particles alive, and 50 running tweens, over whole frames
// (drawing through the null backend included). Goal: well under 0.15 ms a frame, and no
// allocation in a steady frame ("allocs/frame").
#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCounter.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ControllerFile.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteResolver.h"
#include "platform/tween/TweenManager.h"
#include "platform/world/World.h"

namespace {

using namespace Orvel;

constexpr int kFigures = 6;
// Must be at least 2, since the sprite curves name Node0 and Node1. Each figure plays 20 * 2 + 2 =
// 42 curves.
constexpr int kNodes = 20;
constexpr int kTweens = 50;

// One looping state keying every node's rotation and height, and the sprites of two of them.
std::string RigController() {
    std::string curves;
    for (int n = 0; n < kNodes; ++n) {
        std::string path = "\"Node" + std::to_string(n) + "\"";
        // The first and last keys are equal, so the loop restarts without a jump. Every entry made
        // here ends in a comma because the sprite curves follow; the last of those has none, as
        // JSON requires.
        curves += "{\"path\": " + path + ", \"property\": \"rotation\", \"keys\": [[0, 0], [0.5, 20], [1, 0]]},";
        curves += "{\"path\": " + path + ", \"property\": \"position.y\", \"keys\": [[0, 0], [0.5, 0.1], [1, 0]]},";
    }
    curves += "{\"path\": \"Node0\", \"property\": \"sprite\", \"keys\": [[0, \"Head/Happy\"], [0.5, \"Head/Sad\"]]},";
    curves += "{\"path\": \"Node1\", \"property\": \"sprite\", \"keys\": [[0, \"Head/Sad\"], [0.5, \"Head/Happy\"]]}";
    return R"({"layers": [{"states": [{"name": "Idle", "clip": {"length": 1, "loop": true, "curves": [)" + curves +
           "]}}]}]}";
}

// Parses one controller and builds one sprite library, which all the figures share through the
// same pointers; throws when the controller text is rejected. The node names made here must match
// the curve paths in RigController.
void BuildPlace(World& world) {
    std::string error;
    auto controller = ParseAnimatorController(RigController(), "rig.json", "rig", nullptr, error);
    if (!controller) throw std::runtime_error(error);
    auto library = std::make_shared<SpriteLibraryAsset>();
    library->Add("Head", "Happy", Sprite::FromTexture(Texture::FromImage(Image(8, 8))));
    library->Add("Head", "Sad", Sprite::FromTexture(Texture::FromImage(Image(16, 8))));
    for (int f = 0; f < kFigures; ++f) {
        SceneObject& figure = world.CreateObject("Figure" + std::to_string(f));
        figure.GetTransform().SetPosition({float(f) - 3.0f, 0, 0});
        for (int n = 0; n < kNodes; ++n) {
            SceneObject& node = figure.CreateChild("Node" + std::to_string(n));
            // Only the two nodes with sprite curves get something to show; the other 18 carry a
            // moving transform alone.
            if (n < 2) {
                node.AddComponent<SpriteRenderer>();
                auto& resolver = node.AddComponent<SpriteResolver>();
                resolver.library = Asset<SpriteLibraryAsset>("faces", library);
                resolver.SetCategoryAndLabel("Head", "Happy");
            }
        }
        figure.AddComponent<Animator>().controller = Asset<AnimatorController>("rig", controller);
    }
    auto& particles = world.CreateObject("Fountain").AddComponent<ParticleSystem>();
    // 100 a second, each living 2 seconds, levels off at about 200 alive.
    particles.emissionRate = 100;
    particles.startLifetime = {2, 2};
    particles.startSpeed = {1, 2};
    particles.gravityModifier = 0.1f;
    particles.startSize = {0.05f, 0.1f};
    particles.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    auto& tweens = world.GetModule<TweenManager>();
    for (int i = 0; i < kTweens; ++i) {
        SceneObject& toy = world.CreateObject("Toy" + std::to_string(i));
        // The times run from 0.5 for the first toy to 0.99 for the last, so the tweens do not all
        // turn round in the same frame.
        tweens.MoveLocal(toy.GetTransform(), {0, 1, 0}, 0.5f + 0.01f * float(i))
            .Ease(EaseType::InOutSine)
            .Loops(-1, LoopMode::Yoyo);
    }
}

void BM_MovingPartsFrame(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    World world;
    BuildPlace(world);
    // Settle: the particle count levels off after one lifetime, buffers reach their size.
    for (int i = 0; i < 300; ++i) world.Step(1.0f / 60);
    // The 300 steps cover 5 seconds, well past the 2-second particle lifetime. The count is shared
    // by the whole program and the library may call this function several times, so it restarts
    // here, after set-up.
    BenchAllocations::count = 0;
    long long frames = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60);
        ++frames;
    }
    // Read before the other counters are filled in, since adding those can allocate too. With no
    // frames run it gives 0 instead of dividing by zero.
    state.counters["allocs/frame"] = frames ? double(BenchAllocations::count.load()) / double(frames) : 0.0;
    state.counters["tweens"] = world.GetModule<TweenManager>().RunningCount();
    state.counters["particles"] = 0;
    // Only the Fountain has a particle system, so at most one root sets the figure.
    for (const auto& root : world.ActiveScene()->Roots())
        if (auto* p = root->GetComponent<ParticleSystem>()) state.counters["particles"] = p->ParticleCount();
    state.counters["sprites"] = world.GetModule<Renderer>().LastStats().sprites;
}
BENCHMARK(BM_MovingPartsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
