/*
 * Plays the travel's partners in the tests: each part records what it is told, and moves or
 * answers just enough for a travel to run its course. The map and the rail machine register with
 * the system manager under their interfaces on creation and unregister on destruction. A start
 * sets the machine's rail end and lets its frame update move it until it is stopped or would pass
 * that end. The pulled flag and the probes' journal are services, so instances share them instead
 * of each holding its own.
 */
#include "tests/game/travel/TravelStandIns.h"

#include "core/characters/Character.h"
#include "core/characters/CharacterContainer.h"
#include "core/characters/CharacterManager.h"
#include "core/foundation/SystemManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Services.h"
#include "platform/time/Time.h"

namespace Orvel::Game::Testing {

void StandInTopWorld::OnCreate() { Core::SystemManager::AddAs<ITravelTopWorld>(this); }
void StandInTopWorld::OnDestroy() { Core::SystemManager::RemoveAs<ITravelTopWorld>(this); }

void StandInTopWorld::Show(bool show, bool autoStartTravel) {
    // The start flag counts only when showing: show with it gives "show+start", while a hide gives
    // "hide" either way.
    journal.push_back(std::string(show ? "show" : "hide") + (show && autoStartTravel ? "+start" : ""));
    if (SceneObject* w = world.Get()) w->SetActive(show);
}

void StandInRailMachine::OnCreate() { Core::SystemManager::AddAs<ITravelRailMachine>(this); }
void StandInRailMachine::OnDestroy() { Core::SystemManager::RemoveAs<ITravelRailMachine>(this); }

void StandInRailMachine::StartTravel(bool fromStandStill, EdgeCollider* track, std::optional<Vec3> up) {
    journal.push_back(std::string("start") + (fromStandStill ? " standstill" : "") + (track ? " on rail" : ""));
    // Without a rail named, the machine goes on along the one it stands on.
    if (track) railEndX = track->GetBounds().Max().x;
    up_ = up;
    traveling_ = true;
}

void StandInRailMachine::StopTravel(bool stopSmoke) {
    journal.push_back(stopSmoke ? "stop smoke" : "stop");
    traveling_ = false;
}

// Without an end position the machine faces the world's right, whatever its heading was; an end
// equal to the position does the same, as a zero length is never divided by.
void StandInRailMachine::Teleport(Vec3 position, std::optional<Vec3> endPosition) {
    GetTransform().SetPosition(position);
    forward_ = {1, 0, 0};
    if (endPosition) {
        Vec3 d = *endPosition - position;
        const float l = d.Length();
        if (l > 0) forward_ = d / l;
    }
}

void StandInRailMachine::SetDirection(Vec3 direction) {
    const float l = direction.Length();
    if (l > 0) forward_ = direction / l;
}

Vec3 StandInRailMachine::GetPosition() const { return GetTransform().Position(); }

void StandInRailMachine::SetSpeed(float speed) {
    speed_ = speed;
    speeds.push_back(speed);
}

void StandInRailMachine::OnUpdate() {
    if (!traveling_) return;
    Vec3 p = GetTransform().Position() + forward_ * (speed_ * Time::DeltaTime());
    // The step past the end is dropped, not clamped: with the end at x = 10, a machine at 9.9 with
    // speed 12 would reach 10.1 in a frame of 1/60 s, so it stops at 9.9.
    if (p.x > railEndX) {
        traveling_ = false;
        journal.push_back("off the rail");
        return;
    }
    GetTransform().SetPosition(p);
}

void StandInTrainFiller::FillFromCharacters(std::function<bool()> onPoofEnd) {
    ++fills;
    StartRoutine(GatherRoutine(std::move(onPoofEnd)));
}

// Figures are collected first and seated in a second pass, so seating does not change the set
// being walked. They are held as Refs and looked up again after the wait, since a figure may be
// gone by then.
Routine StandInTrainFiller::GatherRoutine(std::function<bool()> onPoofEnd) {
    std::vector<Ref<Core::Character>> gathered;
    Core::CharacterManager::GetAllCharacters<Core::Character>([&](Core::Character* c) {
        Core::SeatsForCharacters* s = seats.Get();
        if (!c || !s || s->IsAnySeatTakenBy(c->Component::GetTransform())) return;
        gathered.emplace_back(c);
    });
    for (const auto& ref : gathered) {
        Core::Character* c = ref.Get();
        Core::SeatsForCharacters* s = seats.Get();
        if (!c || !s) continue;
        if (Core::CharacterContainer* home = c->GetContainer(); home && home->teleport()) home->teleport()->PerformHide();
        s->OccupyFreeSeat(*c);
    }
    if (!onPoofEnd) co_return;
    // The lambda may capture by reference because the by-value parameter lives in the coroutine's
    // frame for the whole wait.
    co_await Until([&onPoofEnd] { return onPoofEnd(); });
    for (const auto& ref : gathered)
        if (Core::Character* c = ref.Get())
            if (Core::CharacterContainer* home = c->GetContainer(); home && home->teleport()) home->teleport()->PerformShow();
}

namespace {
struct LeverFlag : Service {
    bool pulled = false;
};
struct ProbeCalls : Service {
    Journal calls;
};
}  // namespace

bool StandInLever::HasPulled() {
    const LeverFlag* f = RunningService<LeverFlag>();
    return f && f->pulled;
}

bool StandInLever::Pull() {
    LeverFlag* f = RunningService<LeverFlag>();
    if (f->pulled) return false;
    // Set before the callback runs, so a pull made from within it is refused.
    f->pulled = true;
    if (onPulled_) onPulled_();
    return true;
}

void StandInLever::OnLeave() { RunningService<LeverFlag>()->pulled = false; }

Journal& DestinationObjectProbe::Calls() { return RunningService<ProbeCalls>()->calls; }

void DestinationObjectProbe::Write(const char* what) {
    const SpriteRenderer* s = screen.Get();
    // With the fade sprite unset, disabled or at alpha 0.99 the entry is plain "Stall.enter";
    // enabled at alpha 1 it is "Stall.enter (black)".
    Calls().push_back(GetObject().Name() + what + (s && s->Enabled() && s->color.a >= 1.0f ? " (black)" : ""));
}

ORVEL_REGISTER_COMPONENT(StandInTopWorld) { type.Field("world", &StandInTopWorld::world); }
ORVEL_REGISTER_COMPONENT(StandInRailMachine) {
    type.Field("focusNode", &StandInRailMachine::focusNode);
}
ORVEL_REGISTER_COMPONENT(StandInDarkness) {}
ORVEL_REGISTER_COMPONENT(StandInTrainFiller) { type.Field("seats", &StandInTrainFiller::seats); }
ORVEL_REGISTER_COMPONENT(StandInLever) {}
ORVEL_REGISTER_COMPONENT(DestinationObjectProbe) { type.Field("screen", &DestinationObjectProbe::screen); }

}  // namespace Orvel::Game::Testing
