// Cost of a UI frame: a number pad of ten buttons with labels, a panel, a wrapped text with links
// and a scroll view, laid out, drawn and touched each frame, at the reference size.
//   cmake --preset release && cmake --build build/release -j4 --target ui_bench
//   build/release/bench/ui_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareRenderBackend.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/world/World.h"

namespace {

using namespace Orvel;

// The constructor builds the whole scene, so a benchmark only has to step the world and feed
// touches. The scene stays fixed afterwards and each benchmark makes its own Pad, so no run
// inherits state from another.
struct Pad {
    explicit Pad(std::unique_ptr<IRenderBackend> backend) {
        Log::SetConsoleLevel(LogLevel::Error);
        // This scope ends with the constructor. Run and BM_UiIdleFrame therefore open their own
        // before they step the world.
        World::CurrentScope scope(world);
        world.GetModule<Renderer>().SetBackend(std::move(backend));
        touches = &TouchInput::Of(world).UseScriptedTouches();
        SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        // Anchors from 0 to 1 stretch the panel over the canvas, and the negative size then takes
        // 200 off each dimension, which leaves a border of 100 on every side. The touch point in
        // Run counts on that 100.
        RectTransform& panel = Add("Panel", canvas, {0, 0}, {1, 1}, {}, {-200, -200});
        panel.GetObject().AddComponent<UiImage>().color = {1, 0.95f, 0.8f, 1};
        for (int digit = 0; digit < 10; ++digit) {
            // Five buttons to a row: the remainder picks the column and the quotient the row.
            // Digit 7 gets column 2 and row 1, so it sits at (500, 350) in the panel. A step of
            // 150 with buttons of 120 leaves gaps of 30.
            RectTransform& b = Add("Digit", panel.GetObject(), {0, 0}, {0, 0},
                                   {200.0f + 150.0f * float(digit % 5), 200.0f + 150.0f * float(digit / 5)}, {120, 120});
            b.GetObject().AddComponent<UiImage>();
            b.GetObject().AddComponent<Button>();
            auto& label = b.GetObject().AddComponent<TextLabel>();
            label.text = std::to_string(digit);
            label.fontSize = 64;
            label.alignment = TextAnchor::MiddleCenter;
        }
        RectTransform& view = Add("View", panel.GetObject(), {0, 0}, {0, 0}, {1000, 200}, {700, 500});
        view.pivot = {0, 0};
        view.GetObject().AddComponent<UiImage>();
        view.GetObject().AddComponent<RectMask>();
        // The page is as wide as the view and hangs from its top edge, because both anchors and
        // the pivot are at height 1. At 1500 high in a view of 500 it leaves 1000 to scroll.
        RectTransform& page = Add("Page", view.GetObject(), {0, 1}, {1, 1}, {}, {0, 1500});
        page.pivot = {0.5f, 1};
        view.GetObject().AddComponent<ScrollView>().content = &page;
        auto& body = page.GetObject().AddComponent<TextLabel>();
        body.fontSize = 36;
        body.text = "Six friends ride a toy train to play places. Read more on <color=#0000FF><link=\"privacy\">our "
                    "privacy page</link></color>, or <color=#0000FF><link=\"contact\">write to us</link></color>.";
    }
    // Equal anchors make `size` the real size; where they differ, `size` is added to the stretch
    // between them.
    RectTransform& Add(const char* name, SceneObject& parent, Vec2 aMin, Vec2 aMax, Vec2 pos, Vec2 size) {
        auto& r = world.CreateObject(name, &parent).AddComponent<RectTransform>();
        r.anchorMin = aMin;
        r.anchorMax = aMax;
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        return r;
    }
    World world;
    // Not owned: it comes from this world's TouchInput, so use it only while the Pad lives.
    ScriptedTouches* touches = nullptr;
};

// Steady frames with a finger pressing a button, moving on it and letting go: layout, hit tests,
// pressed looks and drawing; the labels' pictures are made once.
void Run(benchmark::State& state, std::unique_ptr<IRenderBackend> backend) {
    // The pad is declared before the scope so that the scope, destroyed first, never outlives the
    // world it refers to.
    Pad pad(std::move(backend));
    World::CurrentScope scope(pad.world);
    // The centre of button 7 on the canvas: (500, 350) in the panel plus the border of 100 gives
    // (600, 450). Change this together with the pad's layout, or the touches miss the button.
    const Vec2 onSeven{(200 + 150 * 2 + 100) * 1.0f, (200 + 150 + 100) * 1.0f};
    // These frames run before the count is read, which keeps first-time allocations out of the
    // result.
    for (int i = 0; i < 3; ++i) pad.world.Step(1.0f / 60);
    long long before = BenchAllocations::count;
    int frame = 0;
    for (auto _ : state) {
        // A press takes four frames: down, a move of 4 units, up, and one frame without a touch
        // event.
        switch (frame++ % 4) {
            case 0: pad.touches->Down(0, onSeven); break;
            case 1: pad.touches->Move(0, onSeven + Vec2{4, 0}); break;
            case 2: pad.touches->Up(0); break;
            default: break;
        }
        pad.world.Step(1.0f / 60);
    }
    // An average over all frames of the cycle: 8 allocations on every press and none elsewhere
    // would show as 2.
    state.counters["allocs_per_frame"] = double(BenchAllocations::count - before) / double(state.iterations());
}

// Frames with nobody touching: layout and drawing alone.
void BM_UiIdleFrame(benchmark::State& state) {
    Pad pad(std::make_unique<NullRenderBackend>());
    World::CurrentScope scope(pad.world);
    for (int i = 0; i < 3; ++i) pad.world.Step(1.0f / 60);
    long long before = BenchAllocations::count;
    for (auto _ : state) pad.world.Step(1.0f / 60);
    state.counters["allocs_per_frame"] = double(BenchAllocations::count - before) / double(state.iterations());
}
BENCHMARK(BM_UiIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_UiFrameNoPixels(benchmark::State& state) { Run(state, std::make_unique<NullRenderBackend>()); }
BENCHMARK(BM_UiFrameNoPixels)->Unit(benchmark::kMicrosecond);

// Differs from BM_UiFrameNoPixels only in the backend, so the gap between them is the cost of the
// software one. The units differ too: milliseconds here, microseconds there.
void BM_UiFrameSoftware(benchmark::State& state) { Run(state, std::make_unique<SoftwareRenderBackend>(2048, 1536)); }
BENCHMARK(BM_UiFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
