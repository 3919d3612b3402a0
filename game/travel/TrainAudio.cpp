/*
 * Drives one engine sound from the speed that either train reports, with its loudness set on a
 * mixer bus. Three routines wait for their sources and add listeners, which lead to emitter
 * parameters being set or a fade being started. The fade in progress is held in one handle, so
 * that a newer fade or the sound switch can end it. The listeners are taken off their lists again
 * on destruction.
 */
#include "game/travel/TrainAudio.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/foundation/SystemManager.h"
#include "game/travel/DestinationManager.h"
#include "game/travel/TopWorld.h"
#include "game/travel/TravelManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/SoundEventBank.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "platform/world/World.h"

namespace Orvel::Game {

// Each of the three comes when its scene is there: the map, the side train and the travel may be
// loaded in any order, and the side train is switched off while the map is shown.
void TrainAudio::OnFirstFrame() {
    StartRoutine(ListenToTravelRoutine());
    StartRoutine(ListenToSideTrainRoutine());
    StartRoutine(ListenToMapTrainRoutine());
    // The flag starts out true, so a game that begins muted needs the real state set here.
    OnSoundChange(Audio::MasterVolume() > 0);
}

Routine TrainAudio::ListenToTravelRoutine() {
    if (!Core::SystemManager::Has<TravelManager>()) co_await Until([] { return Core::SystemManager::Has<TravelManager>(); });
    // The listeners hold a Ref instead of `this`, so a call that comes after the component is gone
    // does nothing.
    Ref<TrainAudio> self(this);
    auto* travel = Core::SystemManager::Get<TravelManager>();
    travel_ = travel;
    tunnelEnter_ = travel->onTunnelEnter.Add([self] {
        if (TrainAudio* a = self.Get()) a->OnTunnelEnter();
    });
    tunnelLeave_ = travel->onTunnelLeave.Add([self] {
        if (TrainAudio* a = self.Get()) a->OnTunnelLeave();
    });
}

// Listening beside others on the trains' lists, rather than replacing what they hold, leaves them theirs.
Routine TrainAudio::ListenToSideTrainRoutine() {
    if (!trainSide) {
        if (!Core::SystemManager::Has<RailMachine>()) co_await Until([] { return Core::SystemManager::Has<RailMachine>(); });
        trainSide = Core::SystemManager::Get<RailMachine>();
    }
    Ref<TrainAudio> self(this);
    if (RailMachine* machine = trainSide.Get()) {
        // Remembers whose lists were joined: trainSide is a public field and may point elsewhere
        // by the time OnDestroy removes the handles.
        machine_ = machine;
        machineSpeed_ = machine->onTravelSpeedUpdate.Add([self](float p) {
            if (TrainAudio* a = self.Get()) a->OnSpeedUpdate(p);
        });
        machineStop_ = machine->onTravelStop.Add([self] {
            if (TrainAudio* a = self.Get()) a->OnTravelStop();
        });
    }
}

Routine TrainAudio::ListenToMapTrainRoutine() {
    if (!Core::SystemManager::Has<TopWorld>()) co_await Until([] { return Core::SystemManager::Has<TopWorld>(); });
    Ref<TrainAudio> self(this);
    if (TrainTop* top = Core::SystemManager::Get<TopWorld>()->train.Get()) {
        topTrain_ = top;
        // Only the speed is listened to here, so for the map's train the fade-out depends on an
        // update of 0, not on a stop call.
        topSpeed_ = top->onTravelSpeedUpdate.Add([self](float p) {
            if (TrainAudio* a = self.Get()) a->OnSpeedUpdate(p);
        });
    }
}

void TrainAudio::OnDestroy() {
    if (SoundEventEmitter* e = engine.Get()) e->Stop();
    if (TravelManager* t = travel_.Get()) {
        t->onTunnelEnter.Remove(tunnelEnter_);
        t->onTunnelLeave.Remove(tunnelLeave_);
    }
    if (RailMachine* m = machine_.Get()) {
        m->onTravelSpeedUpdate.Remove(machineSpeed_);
        m->onTravelStop.Remove(machineStop_);
    }
    if (TrainTop* t = topTrain_.Get()) t->onTravelSpeedUpdate.Remove(topSpeed_);
}

// The sound switch lives in the shell, above this layer; what it switches is the master volume.
void TrainAudio::OnUpdate() {
    const bool on = Audio::MasterVolume() > 0;
    // OnSoundChange stores the new state, so it runs once per flip of the switch and not on every
    // frame.
    if (on != isSoundOn_) OnSoundChange(on);
}

void TrainAudio::OnTunnelEnter() {
    if (SoundEventEmitter* e = engine.Get()) e->SetParameter("tunnel", 1);
}

void TrainAudio::OnTunnelLeave() {
    if (SoundEventEmitter* e = engine.Get()) e->SetParameter("tunnel", 0);
}

void TrainAudio::OnSpeedUpdate(float percentage) {
    SoundEventEmitter* e = engine.Get();
    // Tested before the clamp, which is not made for NaN; an infinite value is dropped too, not
    // turned into 1.
    if (!e || !std::isfinite(percentage)) return;
    percentage = std::clamp(percentage, 0.0f, 1.0f);
    try {
        if (e->IsPlaying() && percentage == 0) {
            StartFade(1, 0, fadeOutTime);
        } else if (isSoundOn_ && percentage > 0 && !e->IsPlaying()) {
            // This also brings the engine back after the sound was switched off and on again: the
            // first update above 0 finds it not playing and starts it.
            e->Play();
            StartFade(0, 1, fadeInTime);
        }
        // Maps the speed linearly onto the range: with 800 to 2000, a speed of 0.25 gives 800 +
        // 1200 * 0.25 = 1100. A range with x above y falls with speed instead.
        if (!engineRPMParam.empty())
            e->SetParameter(engineRPMParam, engineRPMRange.x + (engineRPMRange.y - engineRPMRange.x) * percentage);
    } catch (const std::exception&) {
        // The sound is never worth stopping the train for.
    }
    lastPercentage_ = percentage;
}

void TrainAudio::OnTravelStop() {
    // While a destination is being left, a stop of the side train does not fade the engine.
    if (!DestinationManager::IsLeavingDestination()) StartFade(1, 0, fadeOutTime);
}

void TrainAudio::OnSoundChange(bool isOn) {
    isSoundOn_ = isOn;
    // A fade under way would write the bus back up over the switch.
    StopRoutine(fade_);
    fade_ = {};
    // Switching on restores the full bus volume at once but does not start the engine; that is
    // left to the next speed update.
    SetBusVolume(isOn ? 1.0f : 0.0f);
    if (!isOn)
        if (SoundEventEmitter* e = engine.Get()) e->Stop();
}

void TrainAudio::SetBusVolume(float volume) {
    if (busPath.empty()) return;
    World::Current()->GetModule<SoundEventBank>().SetBusVolume(busPath, volume);
}

void TrainAudio::StartFade(float from, float to, float duration) {
    // One fade at a time: the newer one holds.
    StopRoutine(fade_);
    fade_ = StartRoutine(FadeRoutine(from, to, duration));
}

Routine TrainAudio::FadeRoutine(float from, float to, float duration) {
    // With the sound off the bus must stay at 0, so no volume is written; a fade to silence still
    // stops the emitter, and a fade in does nothing.
    if (!isSoundOn_) {
        if (to <= 0)
            if (SoundEventEmitter* e = engine.Get()) e->Stop();
        co_return;
    }
    float t = 0;
    while (t <= duration) {
        // A fade from 1 to 0 over 2 seconds stands at 0.75 after half a second. A duration of 0
        // enters the loop at t = 0 and writes the end volume without dividing.
        SetBusVolume(from + (duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f) * (to - from));
        t += Time::DeltaTime();
        co_await NextFrame{};
    }
    // The loop usually ends short of the goal: with frames of 0.4 s and a duration of 1, its last
    // write is at 0.8, so the end volume is set here exactly.
    SetBusVolume(to);
    if (to <= 0)
        if (SoundEventEmitter* e = engine.Get()) e->Stop();
}

ORVEL_REGISTER_COMPONENT(TrainAudio) {
    type.Field("trainSide", &TrainAudio::trainSide)
        .Field("engine", &TrainAudio::engine)
        .Field("engineRPMRange", &TrainAudio::engineRPMRange)
        .Field("engineRPMParam", &TrainAudio::engineRPMParam)
        .Field("busPath", &TrainAudio::busPath)
        .Field("fadeInTime", &TrainAudio::fadeInTime)
        .Range(NumberRange::From(0, 60))
        .Field("fadeOutTime", &TrainAudio::fadeOutTime)
        .Range(NumberRange::From(0, 60));
}

}  // namespace Orvel::Game
