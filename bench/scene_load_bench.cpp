// Loading and unloading scenes of 5 000 objects from JSON text: read, build, resolve references,
// come alive; and tearing them down again.
//   cmake --preset release && cmake --build build/release --target scene_load_bench
//   build/release/bench/scene_load_bench
// Two scenes: 5 000 plain objects with a component of numbers and references, and 5 000 toys as the
// sandbox room has them (sprite, rigidbody, collider, depth physics object, draggable) in that room.
// Peak memory: the peak_rss_mb counter (getrusage).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Options.h"
#include "app/Startup.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneFile.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace {

using namespace Orvel;

// A typical play-object component: numbers, a vector, a label, and references to other objects.
class BenchPiece : public Component {
public:
    float speed = 1;
    int order = 0;
    Vec3 offset{};
    std::string label;
    Ref<SceneObject> partner;
    std::vector<Ref<SceneObject>> neighbours;
    void OnCreate() override { ++created; }
    static inline int created = 0;
};

ORVEL_REGISTER_COMPONENT(BenchPiece) {
    type.Field("speed", &BenchPiece::speed)
        .Field("order", &BenchPiece::order)
        .Field("offset", &BenchPiece::offset)
        .Field("label", &BenchPiece::label)
        .Field("partner", &BenchPiece::partner)
        .Field("neighbours", &BenchPiece::neighbours);
}

constexpr int kRoots = 50;
constexpr int kChildrenPerRoot = 99;  // 50 roots + 50 x 99 children = 5 000 objects
constexpr int kToys = 5000;

// Every object carries a component; each child points at its root and at two siblings.
std::string MakeScene() {
    std::string s = "{\"objects\": [\n";
    for (int r = 0; r < kRoots; ++r) {
        std::string root = "Root" + std::to_string(r);
        s += "{\"name\": \"" + root + "\", \"transform\": {\"position\": [" + std::to_string(r) + ", 0, 0]},";
        s += "\"components\": [{\"type\": \"BenchPiece\", \"fields\": {\"speed\": 2.5, \"label\": \"root\"}}],";
        s += "\"children\": [\n";
        for (int c = 0; c < kChildrenPerRoot; ++c) {
            std::string n = std::to_string(c);
            std::string next = std::to_string((c + 1) % kChildrenPerRoot);
            std::string prev = std::to_string((c + kChildrenPerRoot - 1) % kChildrenPerRoot);
            s += "{\"name\": \"Piece" + n + "\", \"layer\": 3, \"transform\": {\"position\": [" + n +
                 ", 1.5], \"rotation\": 15, \"scale\": [1, 1]}, \"components\": [{\"type\": \"BenchPiece\", \"fields\": "
                 "{\"speed\": 1.25, \"order\": " + n + ", \"offset\": [0.5, 0.25, 0], \"label\": \"piece\", "
                 "\"partner\": \"" + root + "\", \"neighbours\": [\"" + root + "/Piece" + next + "\", \"" + root +
                 "/Piece" + prev + "\"]}}]}";
            if (c + 1 < kChildrenPerRoot) s += ",\n";
        }
        s += "]}";
        if (r + 1 < kRoots) s += ",\n";
    }
    s += "]}\n";
    return s;
}

const std::string& SceneText() {
    static const std::string text = MakeScene();
    return text;
}

std::string ContentDir() { return std::string(ORVEL_SOURCE_DIR) + "/content"; }

// The sandbox room with its toys repeated to kToys, spread over the floor.
std::string MakeToyScene() {
    std::string text;
    std::string error;
    if (!SceneFile::ReadText(ContentDir() + "/scenes/sandbox.json", text, error)) return {};
    Json doc = Json::parse(text);
    Json room = Json::object();
    Json& objects = room["objects"];
    for (const Json& object : doc["objects"]) {
        if (object["name"].get<std::string>() != "Toys") {
            objects.push_back(object);
            continue;
        }
        const Json& kinds = object["children"];
        Json toys = object;
        Json& children = toys["children"];
        children = Json::array();
        for (int i = 0; i < kToys; ++i) {
            Json toy = kinds[static_cast<size_t>(i) % kinds.size()];
            toy["name"] = toy["name"].get<std::string>() + std::to_string(i);
            // Apart from each other, so that a frame between loads is not one heap of contacts.
            toy["transform"]["position"] = Json::array({-60.0 + (i % 80) * 1.5, -7.0 + (i / 80) * 1.5, 0});
            children.push_back(std::move(toy));
        }
        objects.push_back(std::move(toys));
    }
    return room.dump();
}

const std::string& ToySceneText() {
    static const std::string text = MakeToyScene();
    return text;
}

void ReportPeak(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One world kept across iterations, so that sprites are decoded once; each iteration loads the
// scene whole (into a scene of its own, alive at the end), runs a frame, unloads it and runs a
// frame, as a game going from room to room would. `timeLoad` picks which of the two the timing
// covers; the frames are never timed.
void LoadAndUnload(benchmark::State& state, const std::string& text, bool timeLoad, int objects) {
    Log::SetConsoleEnabled(false);
    if (text.empty()) {
        state.SkipWithError("no scene text");
        return;
    }
    constexpr float kFrame = 1.0f / 60.0f;
    World world;
    App::Options options;
    options.headless = true;
    options.mute = true;
    options.contentDir = ContentDir();
    App::PrepareWorld(world, options);
    world.RegisterScene("bench", [&text](Scene& scene) {
        if (!LoadSceneText(scene.GetWorld(), text, "bench.json", &scene)) Log::Error("bench scene refused");
    });
    if (Scene* warm = world.LoadScene("bench")) world.UnloadScene(*warm);
    world.Step(kFrame);
    for (auto _ : state) {
        if (!timeLoad) state.PauseTiming();
        Scene* scene = world.LoadScene("bench");
        if (timeLoad) state.PauseTiming();
        if (!scene) {
            state.SkipWithError("load failed");
            break;
        }
        world.Step(kFrame);
        if (!timeLoad) state.ResumeTiming();
        world.UnloadScene(*scene);
        if (!timeLoad) state.PauseTiming();
        world.Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
    ReportPeak(state);
}

// Reading the file into detached objects alone, no object coming alive.
void ParseOnly(benchmark::State& state, const std::string& text) {
    Log::SetConsoleEnabled(false);
    World world;
    App::Options options;
    options.headless = true;
    options.mute = true;
    options.contentDir = ContentDir();
    App::PrepareWorld(world, options);
    for (auto _ : state) {
        std::vector<std::unique_ptr<SceneObject>> roots;
        if (!SceneFile::Parse(world, text, "bench.json", roots)) state.SkipWithError("not parsed");
        state.PauseTiming();
        roots.clear();
        state.ResumeTiming();
    }
}

void BM_LoadScene5000(benchmark::State& state) { LoadAndUnload(state, SceneText(), true, kRoots * (1 + kChildrenPerRoot)); }
void BM_UnloadScene5000(benchmark::State& state) {
    LoadAndUnload(state, SceneText(), false, kRoots * (1 + kChildrenPerRoot));
}
void BM_LoadToys5000(benchmark::State& state) { LoadAndUnload(state, ToySceneText(), true, kToys); }
void BM_UnloadToys5000(benchmark::State& state) { LoadAndUnload(state, ToySceneText(), false, kToys); }
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnloadScene5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadToys5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnloadToys5000)->Unit(benchmark::kMillisecond);

void BM_ParseScene5000(benchmark::State& state) { ParseOnly(state, SceneText()); }
void BM_ParseToys5000(benchmark::State& state) { ParseOnly(state, ToySceneText()); }
BENCHMARK(BM_ParseScene5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseToys5000)->Unit(benchmark::kMillisecond);

// Reading the text alone, for comparison: ours, and a DOM of nlohmann-json.
void BM_ReadJsonOnly5000(benchmark::State& state) {
    const std::string& text = SceneText();
    for (auto _ : state) {
        Json doc;
        JsonError error;
        if (!Json::Read(text, doc, error)) state.SkipWithError("not read");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadJsonOnly5000)->Unit(benchmark::kMillisecond);

void BM_ReadNlohmannDom5000(benchmark::State& state) {
    const std::string& text = SceneText();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadNlohmannDom5000)->Unit(benchmark::kMillisecond);

// Writing all 5 000 live objects back to data, and reading that text again.
void BM_WriteLoaded5000(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    LoadSceneText(world, SceneText(), "bench.json");
    std::vector<const SceneObject*> roots;
    for (const auto& root : world.ActiveScene()->Roots()) roots.push_back(root.get());
    for (auto _ : state) benchmark::DoNotOptimize(SceneFile::Write(roots).dump());
}
BENCHMARK(BM_WriteLoaded5000)->Unit(benchmark::kMillisecond);

// Copying all 5 000 live objects through the field tables.
void BM_InstantiateLoaded5000(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    LoadSceneText(world, SceneText(), "bench.json");
    std::vector<SceneObject*> roots;
    for (const auto& root : world.ActiveScene()->Roots()) roots.push_back(root.get());
    for (auto _ : state) {
        for (SceneObject* root : roots) Instantiate(*root);
        state.PauseTiming();
        auto& all = world.ActiveScene()->Roots();
        for (size_t i = roots.size(); i < all.size(); ++i) world.Destroy(*all[i]);
        world.Step(1.0f / 60.0f);
        state.ResumeTiming();
    }
    ReportPeak(state);
}
BENCHMARK(BM_InstantiateLoaded5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
