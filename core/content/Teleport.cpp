/*
 * Hides and shows a target in timed routines, with a particle burst at each step. The full run is
 * an optional delay, the hide unless only showing was asked for, the show, and then the callback.
 * The hide and the show can also be started on their own.
 */
#include "core/content/Teleport.h"

#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

void Teleport::Perform(bool onlyShow) { Perform(std::nullopt, kShowDuration, onlyShow, nullptr); }

void Teleport::Perform(std::optional<Vec3> position, float delay, bool onlyShow, std::function<void()> onDone) {
    // With no position given, the target's place is taken now, before the delay, so a target that
    // moves during the wait is put back where it stood at the call.
    if (!position)
        if (SceneObject* t = target.Get()) position = t->GetTransform().Position();
    StartRoutine(FullRoutine(position, delay, onlyShow, std::move(onDone)));
}

void Teleport::PerformAtSource(bool onlyShow) {
    SceneObject* t = target.Get();
    Transform* source = emitSource.Get();
    if (!t || !source) {
        Perform(onlyShow);
        return;
    }
    const Vec3 at = source->Position();
    Perform(Vec3{at.x, at.y, t->GetTransform().Position().z}, kShowDuration, onlyShow, nullptr);
}

// Answers at once, while the routine is still waiting, so a caller can time its next step by the
// result.
float Teleport::PerformHide() {
    StartRoutine(HideRoutine());
    return hiddenDuration;
}

float Teleport::PerformShow(std::optional<Vec3> position) {
    StartRoutine(ShowRoutine(position));
    return kShowDuration;
}

void Teleport::Puff() {
    ParticleSystem* system = particles.Get();
    if (!system) return;
    // Without a source the burst comes from wherever the particle system already is.
    if (Transform* source = emitSource.Get()) system->GetTransform().SetPosition(source->Position());
    system->Emit(emitCount);
}

Routine Teleport::FullRoutine(std::optional<Vec3> position, float delay, bool onlyShow,
                              std::function<void()> onDone) {
    if (delay > 0) co_await Seconds(delay);
    // Waiting on the started routine keeps the show from beginning before the hidden time is over.
    // With the default 0.1 for delay, hide and show, the target is back after about 0.3 seconds.
    if (!onlyShow) co_await StartRoutine(HideRoutine());
    co_await StartRoutine(ShowRoutine(position));
    if (onDone) onDone();
}

Routine Teleport::HideRoutine() {
    if (SceneObject* t = target.Get()) t->SetActive(false);
    Puff();
    co_await Seconds(hiddenDuration);
}

Routine Teleport::ShowRoutine(std::optional<Vec3> position) {
    SceneObject* t = target.Get();
    // Moved before the wait, so the target is already in place when it is activated.
    if (t && position) t->GetTransform().SetPosition(*position);
    Puff();
    co_await Seconds(kShowDuration);
    // Looked up again, because the target may have gone during the wait.
    if (SceneObject* shown = target.Get()) shown->SetActive(true);
}

ORVEL_REGISTER_COMPONENT(Teleport) {
    // The cast picks one of the two Perform overloads, since the bare name would be ambiguous.
    type.Field("target", &Teleport::target)
        .Field("emitSource", &Teleport::emitSource)
        .Field("particles", &Teleport::particles)
        .Field("emitCount", &Teleport::emitCount).Range(NumberRange::From(0, 1000))
        .Field("hiddenDuration", &Teleport::hiddenDuration).Range(NumberRange::From(0, 3600))
        .Operation("Perform", static_cast<void (Teleport::*)(bool)>(&Teleport::Perform))
        .Operation("PerformAtSource", &Teleport::PerformAtSource)
        .Operation("PerformHide", &Teleport::PerformHide)
        .Operation("PerformShow", &Teleport::ShowHere);
}

}  // namespace Orvel::Core
