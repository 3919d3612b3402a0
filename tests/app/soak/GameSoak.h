#pragma once
// The whole game, started as the program starts it, played by a seeded monkey: a stream of random
// one- and two-finger touches (taps, double taps, drags, long holds, flicks, touches at and beyond
// the screen's edges, the window's focus lost mid-gesture). A share of the fingers go down on
// what there is to touch (the figures, the arrows of the map, the place's lever), so the train
// gets about. tests/app/GameSoakTest.cpp runs a few minutes of it under the sanitizers;
// bench/game_soak_bench.cpp runs an hour of it.
//
// What it calls a fault:
// - an error in the log;
// - at an arrival (a place ready, or the map shown after a place) the input still locked;
// - at the end, once the fingers are lifted and the game has settled: fewer or more than six
//   figures, or one neither seated in the train nor inside the area of the place the train is at.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Startup.h"
#include "app/StartupScenes.h"
#include "core/characters/Character.h"
#include "core/characters/CharacterManager.h"
#include "core/characters/SeatsForCharacters.h"
#include "core/foundation/SystemManager.h"
#include "core/input/InputManager.h"
#include "game/travel/Destination.h"
#include "game/travel/DestinationManager.h"
#include "game/travel/TopWorld.h"
#include "game/travel/TrainSeatsLink.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::App::Soak {

struct GameFigures {
    int seconds = 0;
    int gestures = 0;
    int twoFingerGestures = 0;
    int aimed = 0;        // fingers put down on something to touch
    int placeArrivals = 0;
    int mapArrivals = 0;
    int faultCount = 0;
    std::vector<std::string> faults;  // the first few
};

class GameSoak {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr size_t kKeptFaults = 20;

    explicit GameSoak(uint32_t seed) : world_(seed), random_(seed) {
        Screen::SetSize(2048, 1536);
        settingsFile_ = std::filesystem::temp_directory_path() /
                        ("orvel-game-soak-" + std::to_string(::getpid()) + "-" + std::to_string(seed) + ".json");
        Options options;
        options.headless = true;
        options.mute = true;
        options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
        options.settingsPath = settingsFile_.string();
        PrepareWorld(world_, options);
        world_.GetModule<Renderer>().Layers().Set({"Background", "Default", "Items", "Front"});  // as the display has them
        auto touches = std::make_unique<ScriptedTouches>(world_);
        touches_ = touches.get();
        TouchInput::Of(world_).SetSource(std::move(touches));
        loaded_ = world_.LoadScene(kStartupScene) != nullptr;
        world_.Step();
        destinations_.Reset(Core::SystemManager::Get<Game::DestinationManager>(false));
        top_.Reset(Core::SystemManager::Get<Game::TopWorld>(false));
        FindArrows();
    }
    ~GameSoak() {
        Screen::ResetSize();
        std::error_code ec;
        std::filesystem::remove(settingsFile_, ec);
    }
    GameSoak(const GameSoak&) = delete;
    GameSoak& operator=(const GameSoak&) = delete;

    bool Loaded() const { return loaded_ && destinations_ && top_ && !arrows_.empty(); }
    const GameFigures& Result() const { return figures_; }
    TestWorld& GetWorld() { return world_; }

    // Plays this many seconds, watching every arrival and the log.
    void Run(int seconds) {
        for (int s = 0; s < seconds; ++s) {
            for (int f = 0; f < kFramesPerSecond; ++f) {
                ScriptFrame();
                Step();
            }
            ++figures_.seconds;
        }
    }
    // Lifts every finger, lets the game settle (a ride under way ends) and checks the figures.
    void Finish(int settleSeconds = 40) {
        for (Finger& f : fingers_)
            if (f.isDown) touches_->Up(f.id, f.position);
        fingers_.clear();
        if (focusLost_ >= 0) touches_->RegainFocus();
        for (int i = 0; i < settleSeconds * kFramesPerSecond; ++i) Step();
        CheckFigures();
    }

private:
    struct Finger {
        int id = 0;
        int down = 0;
        int up = 0;
        bool isDown = false;
        Vec2 position;
        Vec2 target;
        float speed = 0;  // pixels per frame
    };

    void Step() {
        world_.Step();
        ++frame_;
        WatchArrivals();
        const int errors = world_.log.Count(LogLevel::Error);
        if (errors > errorsSeen_) {
            for (const auto& e : world_.log.Entries())
                if (e.level == LogLevel::Error && ++errorIndex_ > errorsSeen_) Fault("error: " + e.text);
            errorsSeen_ = errors;
            errorIndex_ = 0;
        }
    }

    void WatchArrivals() {
        const Game::DestinationManager* d = destinations_.Get();
        const Game::TopWorld* top = top_.Get();
        const bool atPlace = d && d->isAtDestination();
        const bool onMap = top && top->world && top->world->ActiveSelf();
        const int locks = Core::InputManager::Instance() ? Core::InputManager::Instance()->LockCount() : 0;
        if (atPlace && !wasAtPlace_) {
            ++figures_.placeArrivals;
            if (locks != 0) Fault("the input locked " + std::to_string(locks) + " times at a place's arrival");
        }
        if (onMap && !wasOnMap_) {
            ++figures_.mapArrivals;
            // The map comes in at the second fade's start; the lock is given back with it.
            if (locks != 0) Fault("the input locked " + std::to_string(locks) + " times when the map came");
        }
        wasAtPlace_ = atPlace;
        wasOnMap_ = onMap;
    }

    void CheckFigures() {
        std::vector<Core::Character*> all;
        Core::CharacterManager::GetAllCharacters<Core::Character>([&](Core::Character* c) {
            if (c) all.push_back(c);
        });
        if (all.size() != 6) Fault(std::to_string(all.size()) + " figures at the end");
        auto* link = Core::SystemManager::Get<Game::TrainSeatsLink>(false);
        const Core::SeatsForCharacters* seats = link ? link->GetSeats() : nullptr;
        const Game::Destination* place = destinations_ ? destinations_->GetCurrentDestination() : nullptr;
        const bool atPlace = destinations_ && destinations_->isAtDestination() && place;
        for (const Core::Character* c : all) {
            const bool seated = seats && seats->IsAnySeatTakenBy(c->GetTransform());
            const bool inPlace = atPlace && place->GetAreaBounds().Contains(c->GetTransform().Position().xy());
            if (!seated && !inPlace) Fault(c->GetObject().Name() + " is neither in the train nor in the place");
        }
        if (Core::InputManager::Instance() && Core::InputManager::Instance()->LockCount() != 0 && (atPlace || wasOnMap_))
            Fault("the input still locked at the end");
    }

    void Fault(const std::string& what) {
        ++figures_.faultCount;
        if (figures_.faults.size() < kKeptFaults)
            figures_.faults.push_back("second " + std::to_string(figures_.seconds) + ": " + what);
    }

    void FindArrows() {
        for (const auto& scene : world_.LoadedScenes())
            for (const auto& root : scene->Roots()) {
                std::vector<Collider*> colliders;
                root->GetComponentsInChildren<Collider>(colliders, true);
                for (Collider* c : colliders)
                    if (c->GetObject().Name() == "Arrow") arrows_.emplace_back(&c->GetObject());
                if (root->GetComponent<Game::Destination>()) {
                    if (SceneObject* lever = root->Find("Lever")) levers_.emplace_back(lever);
                }
            }
    }

    template <class T>
    T Uniform(T lo, T hi) {
        if constexpr (std::is_integral_v<T>) return std::uniform_int_distribution<T>(lo, hi)(random_);
        else return std::uniform_real_distribution<T>(lo, hi)(random_);
    }
    bool Chance(float p) { return Uniform(0.0f, 1.0f) < p; }
    Vec2 RandomScreenPoint(float beyond) {
        return {Uniform(-beyond, Screen::Width() + beyond), Uniform(-beyond, Screen::Height() + beyond)};
    }
    Vec2 OnScreen(const SceneObject& o) {
        const Collider* c = o.GetComponent<Collider>();
        const Vec2 at = c ? c->GetBounds().center.xy() : o.GetTransform().Position().xy();
        const Vec3 s = Camera::Main()->WorldToScreenPoint({at.x, at.y, 0});
        return {s.x + Uniform(-15.0f, 15.0f), s.y + Uniform(-15.0f, 15.0f)};
    }
    // Something to touch that is shown now: an arrow, a lever, a figure; else anywhere.
    Vec2 StartPoint() {
        if (Camera::Main() && Chance(0.5f)) {
            std::vector<const SceneObject*> shown;
            for (const auto& group : {&arrows_, &levers_})
                for (const auto& ref : *group)
                    if (const SceneObject* o = ref.Get(); o && o->ActiveInHierarchy()) shown.push_back(o);
            Core::CharacterManager::GetAllCharacters<Core::Character>([&](Core::Character* c) {
                if (c && c->GetObject().ActiveInHierarchy()) shown.push_back(&c->GetObject());
            });
            if (!shown.empty()) {
                ++figures_.aimed;
                return OnScreen(*shown[static_cast<size_t>(Uniform(0, static_cast<int>(shown.size()) - 1))]);
            }
        }
        // Now and then right at an edge or a corner, where the view scrolls.
        if (Chance(0.1f)) return {Chance(0.5f) ? 1.0f : Screen::Width() - 1.0f, Uniform(0.0f, float(Screen::Height()))};
        return RandomScreenPoint(0);
    }
    void PlanFinger(int id, int down, int length, float speed) {
        Finger f;
        f.id = id;
        f.down = down;
        f.up = down + std::max(1, length);
        f.position = StartPoint();
        f.target = RandomScreenPoint(Chance(0.1f) ? 150.0f : 0.0f);
        f.speed = speed;
        fingers_.push_back(f);
    }
    void PlanGesture() {
        const int start = frame_ + Uniform(0, 45);
        ++figures_.gestures;
        const float kind = Uniform(0.0f, 1.0f);
        if (kind < 0.30f) {  // a tap
            PlanFinger(0, start, Uniform(1, 4), 0);
        } else if (kind < 0.38f) {  // a double tap
            PlanFinger(0, start, Uniform(1, 3), 0);
            Finger again = fingers_.back();
            again.down = again.up + Uniform(2, 8);
            again.up = again.down + Uniform(1, 3);
            fingers_.push_back(again);
        } else if (kind < 0.48f) {  // a long hold, barely moving
            PlanFinger(0, start, Uniform(90, 300), 0.2f);
        } else if (kind < 0.58f) {  // a flick
            PlanFinger(0, start, Uniform(3, 8), Uniform(60.0f, 150.0f));
        } else if (kind < 0.75f) {  // two fingers at once
            ++figures_.twoFingerGestures;
            PlanFinger(0, start, Uniform(5, 150), Uniform(2.0f, 30.0f));
            PlanFinger(1, start + Uniform(0, 30), Uniform(5, 150), Uniform(2.0f, 30.0f));
        } else {  // a drag
            PlanFinger(0, start, Uniform(10, 200), Uniform(2.0f, 40.0f));
        }
        gestureEnd_ = 0;
        for (const Finger& f : fingers_) gestureEnd_ = std::max(gestureEnd_, f.up);
        focusLost_ = Chance(0.03f) ? Uniform(start, gestureEnd_) : -1;
        if (focusLost_ >= 0) gestureEnd_ = std::max(gestureEnd_, focusLost_ + 20);
    }
    void ScriptFrame() {
        if (fingers_.empty() || frame_ > gestureEnd_) {
            fingers_.clear();
            PlanGesture();
        }
        if (frame_ == focusLost_) {
            touches_->LoseFocus();
            for (Finger& f : fingers_) {
                if (f.isDown) f.isDown = false;
                f.up = std::min(f.up, frame_);
            }
            return;
        }
        if (focusLost_ >= 0 && frame_ == focusLost_ + 20) touches_->RegainFocus();
        for (Finger& f : fingers_) {
            if (frame_ > f.up) continue;
            if (frame_ == f.down) {
                touches_->Down(f.id, f.position);
                f.isDown = true;
            } else if (frame_ == f.up && f.isDown) {
                touches_->Up(f.id, f.position);
                f.isDown = false;
            } else if (f.isDown && f.speed > 0) {
                const Vec2 to = f.target - f.position;
                const float distance = to.Length();
                if (distance > 0.5f) f.position = f.position + to * (std::min(f.speed, distance) / distance);
                touches_->Move(f.id, f.position);
            }
        }
    }

    TestWorld world_;
    std::mt19937 random_;
    std::filesystem::path settingsFile_;
    ScriptedTouches* touches_ = nullptr;
    bool loaded_ = false;
    Ref<Game::DestinationManager> destinations_;
    Ref<Game::TopWorld> top_;
    std::vector<Ref<SceneObject>> arrows_, levers_;
    std::vector<Finger> fingers_;
    int frame_ = 0;
    int gestureEnd_ = 0;
    int focusLost_ = -1;
    bool wasAtPlace_ = false;
    bool wasOnMap_ = false;
    int errorsSeen_ = 0;
    int errorIndex_ = 0;
    GameFigures figures_;
};

}  // namespace Orvel::App::Soak
