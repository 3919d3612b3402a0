/*
 * Runs the opening journey as one routine. It waits until the services and the intro place are
 * registered, fills empty fields from them, seats the crew and starts the departure with the
 * train's speed factor at 0. A second routine fades the ambience in and out meanwhile. Once the
 * title and a pause are over, the camera system is switched back on, and when every place has its
 * slot the factor is raised so that the train moves. The travel's closing callback then switches
 * the intro off and marks it done.
 */
#include "game/travel/Intro.h"

#include <algorithm>

#include "core/foundation/IntroState.h"
#include "core/foundation/SceneObjectExtensions.h"
#include "core/foundation/SystemManager.h"
#include "game/travel/CameraFocusSystem.h"
#include "game/travel/Destination.h"
#include "game/travel/DestinationManager.h"
#include "game/travel/IntroSequence.h"
#include "game/travel/TravelInTunnel.h"
#include "game/travel/TravelManager.h"
#include "game/travel/TravelRailMachine.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/world/World.h"

namespace Orvel::Game {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The filler on the train's object or below it.
IIntroTrainFiller* FillerOn(SceneObject& object) {
    // The object itself is asked before its children, and each child's whole branch before the
    // next child, so a filler higher up in a branch wins over one below it.
    if (auto* f = Core::GetNonComponent<IIntroTrainFiller>(object)) return f;
    for (const auto& child : object.Children())
        if (auto* f = FillerOn(*child)) return f;
    return nullptr;
}

// The game keeps its crew in a scene of its own, beside the train's: a filler on one of the loaded
// scenes' roots, looked for once at the start.
IIntroTrainFiller* FillerAtARoot(const World& world) {
    for (const auto& scene : world.LoadedScenes())
        for (const auto& root : scene->Roots())
            if (auto* f = Core::GetNonComponent<IIntroTrainFiller>(*root)) return f;
    return nullptr;
}

}  // namespace

bool Intro::IsDone() { return Core::IntroState::IsDone(); }

void Intro::OnCreate() {
    // The system may not be registered yet, so a failed lookup is accepted here and FindParts
    // repeats both steps.
    if (!cameraSystem) cameraSystem.Reset(Core::SystemManager::Get<CameraFocusSystem>(false));
    if (CameraFocusSystem* camera = cameraSystem.Get()) camera->SetEnabled(false);
}

void Intro::OnFirstFrame() { StartRoutine(IntroRoutine()); }

// Checks without logging, since it is polled while parts are still registering. A place set in the
// field is enough; otherwise the manager must have one in the intro slot.
bool Intro::PartsRegistered() const {
    if (!Core::SystemManager::Has<TravelManager>() || !Core::SystemManager::Has<ITravelRailMachine>()) return false;
    if (introDestination) return true;
    const auto* manager = Core::SystemManager::Get<DestinationManager>(false);
    return manager && manager->GetDestination(EDestination::Intro);
}

// Returns false without the travel, the rail machine, a camera system or the intro place. A
// missing speed factor, filler or handle is logged and the journey goes on; a missing tunnel or
// ambience source passes silently. Values set in the scene are kept, as the lookups for fields run
// only on empty ones.
bool Intro::FindParts() {
    const std::string who = "Intro on '" + GetObject().Name() + "'";
    TravelManager* travel = Core::SystemManager::Get<TravelManager>(false);
    if (!travel) {
        Log::Error(who, " finds no TravelManager: the train cannot leave the intro place");
        return false;
    }
    auto* rail = Core::SystemManager::Get<ITravelRailMachine>(false);
    if (!rail) {
        Log::Error(who, " finds no rail machine: the train cannot leave the intro place");
        return false;
    }
    speedFactor_.Reset(Core::GetNonComponent<IRailMachineSpeedFactor>(rail->GetMachineObject()));
    if (!speedFactor_)
        Log::Error(who, ": the rail machine '", rail->GetMachineObject().Name(),
                   "' has no speed factor; the train is not held while the title runs");
    if (!cameraSystem) {
        cameraSystem.Reset(Core::SystemManager::Get<CameraFocusSystem>(false));
        if (CameraFocusSystem* camera = cameraSystem.Get()) camera->SetEnabled(false);
    }
    if (!cameraSystem) {
        Log::Error(who, ", field 'cameraSystem': no camera focus system");
        return false;
    }
    // The departure compares the camera with this handle before the intro hands over its own.
    if (!cameraSystem->handle)
        Log::Error(who, ": the camera focus system '", cameraSystem->GetObject().Name(),
                   "' has no handle set in the scene, which the departure needs");
    if (!introDestination) {
        if (auto* manager = Core::SystemManager::Get<DestinationManager>(false))
            introDestination.Reset(manager->GetDestination(EDestination::Intro));
    }
    if (!introDestination) {
        Log::Error(who, ", field 'introDestination': no intro place");
        return false;
    }
    if (!tunnel) tunnel.Reset(travel->FindTunnels(EDestination::Intro));
    if (!trainFiller) trainFiller.Reset(FillerOn(rail->GetMachineObject()));
    if (!trainFiller) trainFiller.Reset(FillerAtARoot(*World::Current()));
    if (!trainFiller) Log::Error(who, ", field 'trainFiller': no filler; the crew is not seated");
    if (!focusObject) Log::Error(who, ", field 'focusObject': no camera handle for the intro place");
    // Has to follow the lookup of the intro place, whose object is searched here.
    if (!audioAmbience) audioAmbience.Reset(introDestination->GetObject().GetComponentInChildren<AudioSource>(true));
    return true;
}

void Intro::SetTrainSpeedFactor(float factor) {
    if (IRailMachineSpeedFactor* f = speedFactor_.Get()) f->SetSpeedModifierExternal(factor);
}

void Intro::OnLeftDestination() {
    // The intro place is never left through Leave(): it goes off with the intro, under it or not.
    if (Destination* place = introDestination.Get()) place->GetObject().SetActive(false);
    GetObject().SetActive(false);
    Core::IntroState::SetDone(true);
    // Undoes the slow start, which leaves the factor just under trainSpeedModifier.
    SetTrainSpeedFactor(1);
}

Routine Intro::IntroRoutine() {
    if (!PartsRegistered()) {
        Log::Info("Intro on '", GetObject().Name(), "' waits for the travel, the train and the intro place");
        co_await Until([this] { return PartsRegistered(); });
    }
    if (!FindParts()) co_return;
    if (IIntroTrainFiller* filler = trainFiller.Get()) filler->FillFromArray();
    // Set before the departure starts, or the train could roll off under the title.
    SetTrainSpeedFactor(0);
    // This departure does not pass through the manager's OnWantsToLeave, which sets the flag for a
    // pulled lever, so it is set here. The next Travel clears it.
    DestinationManager::SetIsLeavingDestination(true);

    Ref<Intro> self(this);
    Core::SystemManager::Get<TravelManager>()->TravelFromDestination(
        *introDestination, tunnel.Get(), 0, 0, {}, [self](Destination&) {
            if (Intro* intro = self.Get()) intro->OnLeftDestination();
        });

    StartRoutine(AmbienceRoutine());
    co_await NextFrame{};
    // A wait always lasts into a later frame: only wait when the title still runs.
    if (IntroSequence::IsActive()) co_await While([] { return IntroSequence::IsActive(); });
    co_await Seconds(introEndWait);

    if (CameraFocusSystem* camera = cameraSystem.Get()) {
        camera->SetEnabled(true);
        if (Destination* place = introDestination.Get()) {
            // The place is given the same handle as the camera, so a later GetFocusNode agrees
            // with what the camera was told to use.
            place->SetFocusNode(focusObject.Get());
            camera->SetHandle(focusObject.Get(), false);
            camera->SetConfineArea(place->GetAreaBounds());
        }
    }

    DestinationManager* manager = Core::SystemManager::Get<DestinationManager>(false);
    if (!manager) {
        Log::Error("Intro on '", GetObject().Name(), "' finds no DestinationManager: the train stays at the intro place");
        co_return;
    }
    Ref<DestinationManager> managerRef(manager);
    // Ends as well when the manager is gone, so the train is not held for good. Otherwise a single
    // unfilled slot of the seven keeps it standing.
    co_await Until([managerRef] { return !managerRef || managerRef->IsAllDestinationsSet(); });

    // The factor climbs from 0 to just under trainSpeedModifier in one second and stays there
    // until the screen is black at the tunnel.
    float s = 1;
    while (s > 0) {
        // With trainSpeedModifier at 0.5, s = 1 gives 0, s = 0.5 gives 0.25 and s = 0.1 gives
        // 0.45. The loop ends once s reaches 0, without setting the full 0.5.
        SetTrainSpeedFactor(trainSpeedModifier * (1 - Clamp01(s)));
        s -= Time::DeltaTime();
        co_await NextFrame{};
    }
}

Routine Intro::AmbienceRoutine() {
    co_await Seconds(audioFadeStartDelay);
    AudioSource* source = audioAmbience.Get();
    if (!source) co_return;
    // The volume found on the source is the peak of both fades, so it is read before being zeroed.
    const float target = source->Volume();
    source->SetVolume(0);
    source->Play();
    for (float t = 0; t <= audioFadeInTime;) {
        // The source is fetched anew each frame because it may go away between frames. With a fade
        // of 0.25 s, t = 0.1 gives 0.4 of the target; a fade of 0 gives the full target on the
        // first pass.
        if (AudioSource* s = audioAmbience.Get()) s->SetVolume(target * Clamp01(audioFadeInTime > 0 ? t / audioFadeInTime : 1));
        t += Time::DeltaTime();
        co_await NextFrame{};
    }
    // Frames rarely land on the end time: with 0.25 s, a pass at t = 0.24 sets 0.96 of the target
    // and one at 0.26 no longer runs.
    if (AudioSource* s = audioAmbience.Get()) s->SetVolume(target);
    co_await Seconds(audioFadeOutStartDelay);
    for (float t = 0; t <= audioFadeOutTime;) {
        if (AudioSource* s = audioAmbience.Get())
            s->SetVolume(target * (1 - Clamp01(audioFadeOutTime > 0 ? t / audioFadeOutTime : 1)));
        t += Time::DeltaTime();
        co_await NextFrame{};
    }
    // The last pass can likewise end a little above 0, so silence is set before the stop.
    if (AudioSource* s = audioAmbience.Get()) {
        s->SetVolume(0);
        s->Stop();
    }
}

ORVEL_REGISTER_COMPONENT(Intro) {
    const NumberRange seconds = NumberRange::From(0, 3600);
    type.Field("introEndWait", &Intro::introEndWait)
        .Range(seconds)
        .Field("cameraSystem", &Intro::cameraSystem)
        .Field("focusObject", &Intro::focusObject)
        .Field("introDestination", &Intro::introDestination)
        .Field("tunnel", &Intro::tunnel)
        .Field("trainFiller", &Intro::trainFiller)
        .Field("trainSpeedModifier", &Intro::trainSpeedModifier)
        .Range(NumberRange::From(0, 10))
        .Field("audioAmbience", &Intro::audioAmbience)
        .Field("audioFadeStartDelay", &Intro::audioFadeStartDelay)
        .Range(seconds)
        .Field("audioFadeInTime", &Intro::audioFadeInTime)
        .Range(seconds)
        .Field("audioFadeOutStartDelay", &Intro::audioFadeOutStartDelay)
        .Range(seconds)
        .Field("audioFadeOutTime", &Intro::audioFadeOutTime)
        .Range(seconds);
}

}  // namespace Orvel::Game
