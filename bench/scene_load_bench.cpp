// Loading a scene of 5 000 objects from JSON text: parse, build, resolve references, come alive.
// Peak memory: run with /usr/bin/time -v, or read the peak_rss_mb counter (getrusage).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>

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

void ReportPeak(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["objects"] = kRoots * (1 + kChildrenPerRoot);
}

// Load into a fresh world and tear it down again; the teardown is outside the timing.
void BM_LoadScene5000(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const std::string& text = SceneText();
    for (auto _ : state) {
        auto world = std::make_unique<World>();
        if (!LoadSceneText(*world, text, "bench.json")) state.SkipWithError("load failed");
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    ReportPeak(state);
}
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

// The JSON parse alone, for comparison: the share of the load that is nlohmann-json's.
void BM_ParseJsonOnly5000(benchmark::State& state) {
    const std::string& text = SceneText();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseJsonOnly5000)->Unit(benchmark::kMillisecond);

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
