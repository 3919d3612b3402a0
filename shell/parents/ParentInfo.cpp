/*
 * Runs the parents' corner as a double tap followed by a wait on the gate object. Show times the
 * taps and starts ShowRoutine, which looks at lockObject each frame until it is inactive and then
 * reveals the page; Hide cancels that wait. The gate reports success only through its own active
 * flag.
 */
#include "shell/parents/ParentInfo.h"

#include "core/foundation/SystemManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

using namespace Orvel;

void ParentInfo::OnCreate() {
    try {
        Core::SystemManager::Add<ParentInfo>(this);
    } catch (const Core::SystemManagerError& e) {
        Log::Error("ParentInfo on '" + GetObject().Name() + "': " + e.what());
    }
}

bool ParentInfo::IsArmed() const {
    return lastShowTime_ && Time::TimeSinceSceneLoad() - *lastShowTime_ <= showDoubleTapTime;
}

void ParentInfo::Show() {
    const std::optional<double> previous = lastShowTime_;
    const double now = Time::TimeSinceSceneLoad();
    // Stored on every tap, so one tap can end a pair and begin the next: with 1.5 seconds, taps at
    // 10, 11 and 12 open the corner at 11 and restart it at 12.
    lastShowTime_ = now;
    if (!previous || now - *previous > showDoubleTapTime) return;
    // Without this an earlier wait would go on beside the new one, both watching the same gate.
    StopRoutine(showing_);
    showing_ = StartRoutine(ShowRoutine());
}

void ParentInfo::Hide() {
    // A wait left running could still switch the page on after the panel was closed.
    StopRoutine(showing_);
    if (SceneObject* c = content.Get()) c->SetActive(false);
}

Routine ParentInfo::ShowRoutine() {
    if (SceneObject* c = content.Get()) c->SetActive(true);
    if (SceneObject* a = appInfo.Get()) a->SetActive(false);
    SceneObject* gate = lockObject.Get();
    if (!gate) {
        Log::Error("ParentInfo on '" + GetObject().Name() + "' has no lockObject: the page stays closed");
        co_return;
    }
    gate->SetActive(true);
    while (lockObject && lockObject->ActiveSelf()) co_await NextFrame{};
    if (!lockObject) co_return;  // the gate was destroyed, not passed
    if (SceneObject* a = appInfo.Get()) a->SetActive(true);
}

ORVEL_REGISTER_COMPONENT(ParentInfo) {
    type.Field("showDoubleTapTime", &ParentInfo::showDoubleTapTime)
        .Range(NumberRange::From(0, 60))
        .Field("content", &ParentInfo::content)
        .Field("appInfo", &ParentInfo::appInfo)
        .Field("lockObject", &ParentInfo::lockObject)
        .Operation("Show", &ParentInfo::Show)
        .Operation("Hide", &ParentInfo::Hide);
}
