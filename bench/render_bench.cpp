// Cost of drawing a room of about a hundred sprites at the 2048 x 1536 reference size.
//   cmake --preset release && cmake --build build/release -j4 --target render_bench
//   build/release/bench/render_bench
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareRenderBackend.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/world/World.h"
#include "bench/AllocationCounter.h"


namespace {

using namespace Orvel;

// Wall and floor bands, furniture and 96 toys spread over the room, some overlapping.
struct Room {
    // Members are built in declaration order, so the world already exists when this body runs. The
    // backend is set before any object is added, and the three layer names must stay in step with
    // those passed to Add.
    explicit Room(std::unique_ptr<IRenderBackend> backend) : sprites(std::string(ORVEL_SOURCE_DIR) + "/content/sprites") {
        Log::SetConsoleLevel(LogLevel::Error);
        Renderer& r = world.GetModule<Renderer>();
        r.SetBackend(std::move(backend));
        r.Layers().Set({"Background", "Default", "Items"});
        // Taken as centred on their positions, the wall spans y from -3.84 to 7.68 and the floor
        // from -7.68 to -3.84, so they meet without a gap and cover 20.48 x 15.36 units.
        Band("wall", {0, 1.92f}, {20.48f, 11.52f});
        Band("floor", {0, -5.76f}, {20.48f, 3.84f});
        Add("shelf", {-5.5f, 2.6f}, "Default");
        Add("table", {4.2f, -2.4f}, "Default");
        const char* toys[] = {"block_red",       "block_blue", "block_green_small", "block_yellow_long",
                              "ball_orange",     "ball_purple_big", "ball_teal_small", "button_star",
                              "toy_duck",        "cup",        "drum",              "basket"};
        // A fixed seed and wrapping 32-bit arithmetic give the same room on each run, so timings
        // stay comparable. The top 24 bits are kept because a float holds them exactly, which
        // keeps results below 1. The first call gives 1025555898, then 4006077 / 16777216, about
        // 0.239, so the first toy stands at x of about -4.96.
        uint32_t seed = 7;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) / float(1 << 24);
        };
        for (int i = 0; i < 96; ++i) {
            float x = -9.5f + 19.0f * next();
            float y = -6.8f + 12.0f * next();
            // Each of the 12 names is used eight times; the modulus must match the length of the
            // list. Depth falls between -1 and 0.
            toysPlaced.push_back(&Add(toys[i % 12], {x, y, -next()}, "Items"));
        }
    }
    SpriteRenderer& Add(const char* name, Vec3 at, const char* layer) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& r = o.AddComponent<SpriteRenderer>();
        // One name serves as both the object's name and the sprite's key, so repeated toys share a
        // name.
        r.sprite = sprites.Get(name);
        r.sortingLayerName = layer;
        return r;
    }
    void Band(const char* name, Vec3 at, Vec2 size) {
        auto& r = Add(name, at, "Background");
        r.drawMode = SpriteDrawMode::Tiled;
        r.size = size;
    }
    // Moves every toy a little, as dragging and falling do, so sorting sees changing keys.
    void Wiggle(int frame) {
        // Even frames step by -0.01 and odd ones by +0.01, so each pair of frames brings the toys
        // back and the room does not drift however long the run is.
        float dz = (frame % 2 ? 0.01f : -0.01f);
        for (SpriteRenderer* t : toysPlaced) {
            Vec3 p = t->GetTransform().Position();
            t->GetTransform().SetPosition({p.x + dz, p.y, p.z + dz});
        }
    }

    World world;
    SpriteLibrary sprites;
    // Not owned: the objects belong to the world, which outlives this list because members are
    // destroyed in reverse order.
    std::vector<SpriteRenderer*> toysPlaced;
};

void BM_SoftwareFrame(benchmark::State& state) {
    Room room(std::make_unique<SoftwareRenderBackend>(2048, 1536));
    Renderer& r = room.world.GetModule<Renderer>();
    int frame = 0;
    r.DrawFrame();  // uploads the textures
    // Read after the first draw, so the count leaves out building the room and that draw's one-off
    // work.
    long long before = BenchAllocations::count;
    for (auto _ : state) {
        room.Wiggle(frame++);
        r.DrawFrame();
    }
    state.counters["allocs_per_frame"] = double(BenchAllocations::count - before) / double(state.iterations());
    state.counters["sprites"] = r.LastStats().sprites;
    state.counters["draw_calls"] = r.LastStats().batches;
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

// The same frame without pixels: collecting, sorting and building the quads alone.
void BM_SortAndBuild(benchmark::State& state) {
    // The same room and the same movement as in BM_SoftwareFrame, so the backend is what separates
    // the two timings.
    Room room(std::make_unique<NullRenderBackend>());
    Renderer& r = room.world.GetModule<Renderer>();
    int frame = 0;
    r.DrawFrame();
    long long before = BenchAllocations::count;
    for (auto _ : state) {
        room.Wiggle(frame++);
        r.DrawFrame();
    }
    state.counters["allocs_per_frame"] = double(BenchAllocations::count - before) / double(state.iterations());
    state.counters["sprites"] = r.LastStats().sprites;
}
BENCHMARK(BM_SortAndBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
