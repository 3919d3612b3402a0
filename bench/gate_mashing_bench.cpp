// A toddler mashing the parental gate's number pad: random digits, 3 taps a second, for one
// simulated hour, through scripted touches on the pad's buttons of the test scene
// content/test/scenes/ParentsCorner.json. Counts how often the gate opens; after each opening the
// corner is closed and opened again (a fresh question), as a grown-up would hand the device back.
//   cmake --preset release && cmake --build build/release --target gate_mashing_bench
//   build/release/bench/gate_mashing_bench
// Counters: openings, digit taps, wrong answers (shakes), taps ignored during a shake.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "core/foundation/IntroState.h"
#include "platform/camera/Screen.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/SceneFile.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/localisation/Localisation.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/parents/ParentInfo.h"
#include "shell/parents/ParentInfoLock.h"

namespace {

using namespace Orvel;

class Mashing {
public:
    explicit Mashing(uint32_t seed) : world(seed), random(seed) {
        Screen::SetSize(2048, 1536);
        world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content");
        Localisation::Of(world).LoadFolder(std::string(ORVEL_SOURCE_DIR) + "/content/text");
        loaded = LoadSceneFile(world, std::string(ORVEL_SOURCE_DIR) + "/content/test/scenes/ParentsCorner.json");
        root = world.ActiveScene()->FindRoot("ParentsCorner");
        loaded = loaded && root;
        if (!loaded) return;
        canvas = root->GetComponent<Canvas>();
        gate = root->Find("Corner/Gate");
        lock = gate->GetComponent<ParentInfoLock>();
        Core::IntroState::SetDone(true);
        world.StepSeconds(2);
        OpenCorner();
    }

    void Run(int seconds) {
        const int frames = seconds * 60;
        for (int frame = 0; frame < frames;) {
            // One tap every 20 frames (3 a second): down, up, then 18 idle frames.
            const int digit = std::uniform_int_distribution<int>(0, 9)(random);
            const bool shaking = lock->IsInTransition();
            TapAt("Corner/Gate/Panel/Digit" + std::to_string(digit));
            ++taps;
            if (shaking) ++ignored;
            else if (lock->IsInTransition() && gate->ActiveSelf()) ++shakes;
            world.Step(18);
            frame += 20;
            if (!gate->ActiveSelf()) {
                ++openings;
                root->GetComponent<ParentInfo>()->Hide();
                OpenCorner();
            }
        }
    }

    bool loaded = false;
    int openings = 0, taps = 0, shakes = 0, ignored = 0;

private:
    void TapAt(const std::string& path) {
        const UiRect r = root->Find(path)->GetComponent<RectTransform>()->CanvasRect();
        touches.Down(0, canvas->CanvasToScreen({r.x + r.width / 2, r.y + r.height / 2}));
        world.Step();
        touches.Up(0);
        world.Step();
    }
    void OpenCorner() {
        world.StepSeconds(2);  // past the double-tap time of any earlier tap
        TapAt("CornerButton");
        TapAt("CornerButton");
    }

    TestWorld world;
    std::mt19937 random;
    ScriptedTouches& touches = TouchInput::Of(world).UseScriptedTouches();
    SceneObject* root = nullptr;
    SceneObject* gate = nullptr;
    Canvas* canvas = nullptr;
    ParentInfoLock* lock = nullptr;
};

void BM_GateMashingHour(benchmark::State& state) {
    for (auto _ : state) {
        Mashing m(static_cast<uint32_t>(state.range(0)));
        if (!m.loaded) {
            state.SkipWithError("the parents' corner scene did not load");
            return;
        }
        m.Run(3600);
        state.counters["openings"] = m.openings;
        state.counters["digit_taps"] = m.taps;
        state.counters["shakes"] = m.shakes;
        state.counters["ignored_in_shake"] = m.ignored;
    }
}

BENCHMARK(BM_GateMashingHour)->Arg(1)->Arg(7)->Arg(42)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
