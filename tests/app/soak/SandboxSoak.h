#pragma once
// The sandbox room, loaded as the program loads it, played by a seeded stream of random one- and
// two-finger touches, with the toys checked after every simulated second. The soak test runs a
// few minutes of it under the sanitizers; bench/soak_bench.cpp runs an hour of it.
//
// What a check calls a fault, for each toy:
// - a position, velocity or depth that is not finite;
// - outside the room: its bottom point left of, right of or in front of the floor band, or more
//   than the room's top edge above its back, or (when it is over no surface) its floor point
//   outside the band;
// - asleep in mid-air: at rest (asleep and held by nobody) with its bottom neither on its floor
//   point nor on the top edge of the surface it rests on, nor seated on a seat set's seat, nor
//   held in a figure's hand;
// - inside another: a toy has no thickness in depth, and the depth rules let a toy fall past one
//   that cannot be stacked on, so toys side by side on one base line (on the floor, along the
//   back edge, on a shelf) may overlap in the picture; that alone is no fault. A toy is inside
//   another when it rests on that toy (its surface is the other's collider) with its bottom sunk
//   below the other's top edge by more than kOverlap: where a stack whose middle moved leaves
//   its top.
// A toy resting on one that was just taken or woken is looked at again two frames later, once a
// physics step has run: the depth rules wake it at the next step, not at once.
// Besides: the number of toys never changes but for food eaten by a figure (gone by design), and
// the run logs no error. Items a toy box makes
// come and go by design and its templates are never played with: the soak follows the room's
// own toys.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/StartupScenes.h"
#include "app/Startup.h"
#include "core/content/ItemSpawned.h"
#include "core/content/ItemSpawner.h"
#include "core/characters/SeatsForCharacters.h"
#include "core/items/FoodItem.h"
#include "core/items/ItemHoldable.h"
#include "core/physics/PhysicsObject.h"
#include "core/physics/PhysicsRoom.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::App::Soak {

constexpr int kFramesPerSecond = 60;
// How far a toy may be from where it should rest, in world units (a hundredth is one pixel).
constexpr float kRestTolerance = 0.02f;
constexpr float kRoomTolerance = 0.02f;
constexpr float kOverlap = 0.05f;

struct Figures {
    int seconds = 0;
    int gestures = 0;
    int twoFingerGestures = 0;
    int taps = 0;
    int focusLosses = 0;
    int checks = 0;                  // toy checks made (toys times seconds)
    int restingToyChecks = 0;        // of which the toy was at rest
    int faultCount = 0;              // every fault found, including those past the kept ones
    std::vector<std::string> faults;  // the first few, each naming the second, the toy and the fault
};

class SandboxSoak {
public:
    static constexpr size_t kKeptFaults = 20;

    explicit SandboxSoak(uint32_t seed) : world_(seed), random_(seed), seed_(seed) {
        settingsFile_ = std::filesystem::temp_directory_path() /
                        ("orvel-soak-" + std::to_string(::getpid()) + "-" + std::to_string(seed) + ".json");
        Options options;
        options.headless = true;
        options.mute = true;
        options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
        options.settingsPath = settingsFile_.string();
        PrepareWorld(world_, options);
        auto touches = std::make_unique<ScriptedTouches>(world_);
        touches_ = touches.get();
        TouchInput::Of(world_).SetSource(std::move(touches));
        loaded_ = world_.LoadScene(kSandboxScene) != nullptr;
        world_.Step(kFramesPerSecond);  // the sandbox comes in and its toys find the floor
        FindToys();
        initialToys_ = static_cast<int>(toys_.size());
    }
    ~SandboxSoak() {
        std::error_code ec;
        std::filesystem::remove(settingsFile_, ec);
    }
    SandboxSoak(const SandboxSoak&) = delete;
    SandboxSoak& operator=(const SandboxSoak&) = delete;

    bool Loaded() const { return loaded_ && room_ && initialToys_ > 0; }
    int InitialToys() const { return initialToys_; }
    const Figures& Result() const { return figures_; }

    TestWorld& GetWorld() { return world_; }
    Core::PhysicsObject* Toy(const std::string& name) const {
        for (const auto& ref : toys_)
            if (Core::PhysicsObject* toy = ref.Get(); toy && toy->GetObject().Name() == name) return toy;
        return nullptr;
    }
    // The first seat set for figures in the room.
    Core::SeatsForCharacters* Bench() const {
        for (const auto& ref : seats_)
            if (auto* s = dynamic_cast<Core::SeatsForCharacters*>(ref.Get())) return s;
        return nullptr;
    }
    // Checks the toys as they are now, as a second of the run does.
    void CheckNow() { Check(); }

    // Plays and checks this many seconds.
    void Run(int seconds) {
        for (int s = 0; s < seconds; ++s) {
            for (int f = 0; f < kFramesPerSecond; ++f) {
                ScriptFrame();
                world_.Step();
                ++frame_;
                if (recheckIn_ > 0 && --recheckIn_ == 0) Recheck();
            }
            ++figures_.seconds;
            Check();
        }
    }

private:
    // One finger's part of a gesture: down at `down`, up at `up`, moving towards waypoints.
    struct Finger {
        int id = 0;
        int down = 0;
        int up = 0;
        bool isDown = false;
        Vec2 position;
        Vec2 target;
        float speed = 0;  // pixels per frame
        int nextTurn = 0;
    };

    template <class T>
    static void Collect(SceneObject& object, std::vector<T*>& out) {
        object.GetComponentsInChildren<T>(out, true);
    }

    static bool IsSpawnerStock(const Core::PhysicsObject& toy) {
        const SceneObject& object = toy.GetObject();
        if (object.GetComponent<Core::ItemSpawned>()) return true;
        for (const SceneObject* p = object.Parent(); p; p = p->Parent())
            if (const auto* spawner = p->GetComponent<Core::ItemSpawner>())
                for (const auto& item : spawner->items)
                    if (item.Get() == &object) return true;
        return false;
    }

    // Every physics object in the loaded scenes but a spawner's stock, and the room.
    std::vector<Core::PhysicsObject*> PhysicsObjects(Core::PhysicsRoom** room = nullptr) {
        std::vector<Core::PhysicsObject*> found;
        std::vector<Core::PhysicsRoom*> rooms;
        for (const auto& scene : world_.LoadedScenes())
            for (const auto& root : scene->Roots()) {
                Collect(*root, found);
                if (room) Collect(*root, rooms);
            }
        std::erase_if(found, [](const Core::PhysicsObject* toy) { return IsSpawnerStock(*toy); });
        if (room) *room = rooms.empty() ? nullptr : rooms.front();
        return found;
    }

    void FindToys() {
        Core::PhysicsRoom* room = nullptr;
        for (Core::PhysicsObject* toy : PhysicsObjects(&room)) {
            toys_.emplace_back(toy);
            if (const auto* food = toy->GetObject().GetComponent<Core::FoodItem>();
                food && food->eatenAction == Core::EFoodEatenAction::Destroy)
                edible_.emplace_back(&toy->GetObject());
        }
        room_ = Ref<Core::PhysicsRoom>(room);
        std::vector<Core::Seats*> seats;
        for (const auto& scene : world_.LoadedScenes())
            for (const auto& root : scene->Roots()) Collect(*root, seats);
        for (Core::Seats* s : seats) seats_.emplace_back(s);
    }

    bool IsSeated(const Core::PhysicsObject& toy) const {
        for (const auto& ref : seats_)
            if (const Core::Seats* s = ref.Get(); s && s->IsAnySeatTakenBy(toy.GetTransform())) return true;
        return false;
    }

    // In the hand of the target that holds it (a figure's hands parent what they hold).
    static bool IsInAHand(const Core::PhysicsObject& toy) {
        const auto* item = toy.GetObject().GetComponent<Core::ItemHoldable>();
        const auto* target = item ? item->dropTarget() : nullptr;
        return target && toy.GetTransform().IsChildOf(target->GetTransform());
    }

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
    bool Chance(float p) { return Uniform(0.0f, 1.0f) < p; }

    Vec2 RandomScreenPoint(float beyond) {
        return {Uniform(-beyond, Screen::Width() + beyond), Uniform(-beyond, Screen::Height() + beyond)};
    }

    // Mostly a toy (a little above its bottom point, where its collider is), else anywhere.
    Vec2 StartPoint() {
        Camera* camera = Camera::Main();
        if (camera && !toys_.empty() && Chance(0.75f)) {
            if (Core::PhysicsObject* toy = toys_[static_cast<size_t>(Uniform(0, int(toys_.size()) - 1))].Get()) {
                const Vec3 p = toy->GetTransform().Position();
                const Vec3 screen = camera->WorldToScreenPoint({p.x, p.y + 0.3f, 0});
                return {screen.x + Uniform(-20.0f, 20.0f), screen.y + Uniform(-20.0f, 20.0f)};
            }
        }
        return RandomScreenPoint(0);
    }

    void PlanFinger(int id, int down, int length) {
        Finger f;
        f.id = id;
        f.down = down;
        f.up = down + std::max(1, length);
        f.position = StartPoint();
        f.target = RandomScreenPoint(Chance(0.05f) ? 120.0f : 0.0f);
        f.speed = Uniform(2.0f, 40.0f);
        f.nextTurn = down + Uniform(10, 40);
        fingers_.push_back(f);
    }

    // A new gesture once the last has ended and a pause has passed.
    void PlanGesture() {
        const int start = frame_ + Uniform(0, 60);
        ++figures_.gestures;
        const float kind = Uniform(0.0f, 1.0f);
        if (kind < 0.15f) {  // a quick tap
            ++figures_.taps;
            PlanFinger(0, start, Uniform(1, 3));
        } else if (kind < 0.25f) {  // two quick taps on one place
            figures_.taps += 2;
            PlanFinger(0, start, Uniform(1, 3));
            Finger again = fingers_.back();
            again.down = again.up + Uniform(2, 8);
            again.up = again.down + Uniform(1, 3);
            again.target = again.position;
            fingers_.push_back(again);
        } else if (kind < 0.45f) {  // two fingers, overlapping in time
            ++figures_.twoFingerGestures;
            PlanFinger(0, start, Uniform(5, 150));
            PlanFinger(1, start + Uniform(0, 30), Uniform(5, 150));
        } else {  // a drag
            PlanFinger(0, start, Uniform(5, 180));
        }
        gestureEnd_ = 0;
        for (const Finger& f : fingers_) gestureEnd_ = std::max(gestureEnd_, f.up);
        // Now and then the window loses focus in the middle: the fingers down are cancelled.
        focusLost_ = Chance(0.04f) ? Uniform(start, gestureEnd_) : -1;
        if (focusLost_ >= 0) {
            ++figures_.focusLosses;
            gestureEnd_ = std::max(gestureEnd_, focusLost_ + kFocusAway);
        }
    }

    void ScriptFrame() {
        if (fingers_.empty() || frame_ > gestureEnd_) {
            fingers_.clear();
            PlanGesture();
        }
        if (frame_ == focusLost_) {
            touches_->LoseFocus();
            for (Finger& f : fingers_) f.up = std::min(f.up, frame_);  // gone: neither moved nor lifted
        } else if (focusLost_ >= 0 && frame_ == focusLost_ + kFocusAway) {
            touches_->RegainFocus();
        }
        for (Finger& f : fingers_) {
            if (frame_ > f.up) continue;
            if (frame_ == f.up && frame_ == focusLost_) {
                f.isDown = false;
            } else if (frame_ == f.down) {
                touches_->Down(f.id, f.position);
                f.isDown = true;
            } else if (frame_ == f.up && f.isDown) {
                touches_->Up(f.id, f.position);
                f.isDown = false;
            } else if (f.isDown) {
                if (frame_ >= f.nextTurn) {
                    f.target = RandomScreenPoint(Chance(0.05f) ? 120.0f : 0.0f);
                    f.nextTurn = frame_ + Uniform(10, 40);
                }
                const Vec2 to = f.target - f.position;
                const float distance = to.Length();
                if (distance > 0.5f && !Chance(0.1f))  // now and then a finger rests a frame
                    f.position = f.position + to * (std::min(f.speed, distance) / distance);
                touches_->Move(f.id, f.position);
            }
        }
    }

    void Fault(const std::string& toy, const std::string& what) {
        ++figures_.faultCount;
        if (figures_.faults.size() >= kKeptFaults) return;
        std::ostringstream out;
        out << "seed " << seed_ << ", second " << figures_.seconds << ": " << toy << " " << what;
        figures_.faults.push_back(out.str());
    }

    static bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
    static bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
    static std::string Text(Vec2 v) {
        std::ostringstream out;
        out << "(" << v.x << ", " << v.y << ")";
        return out.str();
    }

    static bool AtRest(const Core::PhysicsObject& toy) {
        return toy.isSleeping() && !toy.isRemoteControlled() && !toy.isInitializing();
    }

    void Check() {
        int alive = 0;
        for (const auto& ref : toys_) alive += ref.IsAlive() ? 1 : 0;
        int eaten = 0;
        for (const auto& ref : edible_) eaten += ref.IsAlive() ? 0 : 1;
        const int expected = initialToys_ - eaten;
        const int now = static_cast<int>(PhysicsObjects().size());
        if (alive != expected || now != expected)
            Fault("the room", "has " + std::to_string(now) + " toys (" + std::to_string(alive) + " of the first), not " +
                                  std::to_string(expected));
        if (int errors = world_.log.Count(LogLevel::Error); errors > errorsSeen_) {
            for (size_t i = 0, n = 0; i < world_.log.Entries().size(); ++i)
                if (world_.log.Entries()[i].level == LogLevel::Error && int(n++) >= errorsSeen_)
                    Fault("the log", "has an error: " + world_.log.Entries()[i].text);
            errorsSeen_ = errors;
        }
        const Core::PhysicsRoom* room = room_.Get();
        const BoxCollider* band =
            !room ? nullptr : room->collider ? room->collider.Get() : room->GetObject().GetComponent<BoxCollider>();
        if (!band) {
            Fault("the room", "is gone");
            return;
        }
        const Bounds floor = band->GetBounds();

        for (const auto& ref : toys_) {
            const Core::PhysicsObject* toy = ref.Get();
            if (!toy) continue;
            ++figures_.checks;
            const std::string& name = toy->GetObject().Name();
            const Rigidbody* body = toy->rigidbody();
            const Collider* collider = toy->collider();
            if (!body || !collider) {
                Fault(name, "has lost its body or collider");
                continue;
            }
            const Vec2 bottom = body->Position();
            const Vec2 floorPoint = toy->fallingOntoPosition();
            if (!Finite(bottom) || !Finite(body->Velocity()) || !Finite(toy->GetTransform().Position()) ||
                !Finite(floorPoint) || !std::isfinite(toy->height())) {
                Fault(name, "is not finite: bottom " + Text(bottom) + ", floor point " + Text(floorPoint));
                continue;
            }

            const float t = kRoomTolerance;
            const bool xFree = room->ignoreXAxis;
            if ((!xFree && (bottom.x < floor.Min().x - t || bottom.x > floor.Max().x + t)) ||
                bottom.y < floor.Min().y - t || bottom.y > floor.Max().y + Core::PhysicsRoom::topEdge + t)
                Fault(name, "is outside the room at " + Text(bottom));
            // On a surface the floor point is the base line in front of it, wherever the surface is.
            if (!toy->isInitializing() && !toy->fallingOntoCollider() &&
                ((!xFree && (floorPoint.x < floor.Min().x - t || floorPoint.x > floor.Max().x + t)) ||
                 floorPoint.y < floor.Min().y - t || floorPoint.y > floor.Max().y + t))
                Fault(name, std::string(AtRest(*toy) ? "sleeps on a floor point" : "has its floor point") +
                                " outside the room at " + Text(floorPoint));

            if (!AtRest(*toy)) continue;
            ++figures_.restingToyChecks;
            // A toy on one that has just been taken or woken wakes at the next physics step; until
            // then it may hang where the other was. It is looked at again once a step has run.
            if (const Core::PhysicsObject* under = toy->fallingOntoObject(); under && !AtRest(*under)) {
                pending_.push_back(ref);
                continue;
            }
            CheckSupport(*toy);
        }
        if (!pending_.empty()) recheckIn_ = kRecheckFrames;
    }

    void Recheck() {
        for (const auto& ref : pending_)
            if (const Core::PhysicsObject* toy = ref.Get(); toy && AtRest(*toy)) CheckSupport(*toy, " after a step");
        pending_.clear();
    }

    void CheckSupport(const Core::PhysicsObject& toy, const char* when = "") {
        const std::string& name = toy.GetObject().Name();
        const Vec2 bottom = toy.rigidbody()->Position();
        const Vec2 floorPoint = toy.fallingOntoPosition();
        if (const Core::PhysicsObject* under = SunkInto(toy, bottom))
            Fault(name, "sleeps inside " + under->GetObject().Name() + when + ", its bottom at " + Text(bottom) +
                            ", the other's top at " + std::to_string(under->collider()->GetBounds().Max().y));
        else if (!IsSeated(toy) && !IsInAHand(toy) && !RestsOnSomething(toy, bottom, floorPoint))
            Fault(name, "is asleep in mid-air" + std::string(when) + " at " + Text(bottom) + ", floor point " +
                            Text(floorPoint));
    }

    static const Core::PhysicsObject* SunkInto(const Core::PhysicsObject& toy, Vec2 bottom) {
        const Core::PhysicsObject* under = toy.fallingOntoObject();
        const Collider* surface = toy.fallingOntoCollider();
        if (!under || !surface || surface != under->collider()) return nullptr;
        const Bounds s = surface->GetBounds();
        const Bounds own = toy.collider()->GetBounds();
        const float ox = std::min(own.Max().x, s.Max().x) - std::max(own.Min().x, s.Min().x);
        return ox > kOverlap && bottom.y < s.Max().y - kOverlap && bottom.y > s.Min().y ? under : nullptr;
    }

    static bool RestsOnSomething(const Core::PhysicsObject& toy, Vec2 bottom, Vec2 floorPoint) {
        if (std::fabs(bottom.y - floorPoint.y) <= kRestTolerance) return true;
        const Collider* surface = toy.fallingOntoCollider();
        if (!surface) return false;
        const Bounds s = surface->GetBounds();
        const Bounds own = toy.collider()->GetBounds();
        return std::fabs(bottom.y - s.Max().y) <= kRestTolerance && own.Max().x > s.Min().x &&
               own.Min().x < s.Max().x;
    }

    TestWorld world_;
    std::mt19937 random_;
    uint32_t seed_;
    std::filesystem::path settingsFile_;
    ScriptedTouches* touches_ = nullptr;  // owned by the world's touch input
    bool loaded_ = false;
    std::vector<Ref<Core::PhysicsObject>> toys_;
    std::vector<Ref<SceneObject>> edible_;  // food that goes when eaten
    Ref<Core::PhysicsRoom> room_;
    std::vector<Ref<Core::Seats>> seats_;  // what seats figures: a seated one rests on its seat
    int initialToys_ = 0;
    std::vector<Finger> fingers_;
    int gestureEnd_ = 0;
    int focusLost_ = -1;
    // Toys to look at again, and in how many frames: two, so that a physics step (0.02 s) has run.
    std::vector<Ref<Core::PhysicsObject>> pending_;
    int recheckIn_ = 0;
    static constexpr int kRecheckFrames = 2;
    static constexpr int kFocusAway = 20;
    int frame_ = 0;
    int errorsSeen_ = 0;
    Figures figures_;
};

}  // namespace Orvel::App::Soak
