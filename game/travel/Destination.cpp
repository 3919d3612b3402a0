/*
 * Runs one stop of the train from arrival to departure: it switches the place on, tells its
 * objects, brings the travelling figures out and reports when play can begin. Enter leads either
 * straight to the ready call or through PerformFromTrainTeleport, TeleportFiguresOut and
 * ReadyRoutine to the same call. Pulling the lever only calls onBeginLeave_; BeginLeave and Leave
 * are separate steps called from outside. The physics room is registered in OnTrainStopped and
 * unregistered in Leave. The ready callback is one per world, shared by the places in it.
 */
#include "game/travel/Destination.h"

#include <algorithm>

#include "core/audio/AudioPlayer.h"
#include "core/characters/Character.h"
#include "core/characters/CharacterContainer.h"
#include "core/characters/CharacterManager.h"
#include "core/characters/Seats.h"
#include "core/foundation/SystemManager.h"
#include "core/input/InputManager.h"
#include "game/travel/DestinationManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenManager.h"
#include "platform/world/World.h"

namespace Orvel::Game {

namespace {

// The world's one ready call: what the manager does when a place becomes playable.
struct ReadyCall : Service {
    // One slot: a later SetOnReady replaces the earlier function, and until one is set a place
    // becomes ready without a call.
    std::function<void(EDestination)> onReady;
};

void CallOnReady(EDestination type) {
    ReadyCall* call = RunningService<ReadyCall>();
    if (call && call->onReady) call->onReady(type);
}

}  // namespace

void Destination::SetOnReady(std::function<void(EDestination)> onReady) {
    if (ReadyCall* call = RunningService<ReadyCall>()) call->onReady = std::move(onReady);
}

Vec3 Destination::GetTrainStop() const {
    const Transform* stop = trainStop.Get();
    return stop ? stop->Position() : Vec3{};
}

Bounds Destination::GetAreaBounds() const {
    const BoxCollider* area = areaCollider.Get();
    return area ? area->GetBounds() : Bounds{};
}

void Destination::OnCreate() {
    trainFiller_.Reset(GetObject().GetComponent<IDestinationTrainFiller>());
    CollectDestinationObjects();
    if (IDestinationLever* l = lever.Get()) {
        Ref<Destination> self(this);
        l->SetOnPulled([self] {
            // onBeginLeave_ is read at the pull, so it may be set after OnCreate, and a place
            // destroyed by then is skipped.
            Destination* d = self.Get();
            if (d && d->onBeginLeave_) d->onBeginLeave_(*d);
        });
    }
}

// Each place is a scene file of its own, which the manager's scene cannot name: a place loaded
// switched on hands itself to the world's manager, and one the train is not at waits switched off
// (the intro is where the game starts). A destroyed place reads as empty in its slot.
void Destination::OnFirstFrame() {
    DestinationManager* manager = Core::SystemManager::Get<DestinationManager>(false);
    // Nothing to do without a manager, or when the slot already holds this place.
    if (!manager || manager->GetDestination(type) == this) return;
    manager->SetDestination(this);
    // Comes after SetDestination, so the place can still be found through its slot once it is off.
    if (type != EDestination::Intro && manager->GetCurrentDestination() != this) GetObject().SetActive(false);
}

void Destination::CollectDestinationObjects() {
    destinationObjects_.clear();
    // One extra for a lever added below.
    destinationObjects_.reserve(objects.size() + 1);
    for (const Ref<SceneObject>& entry : objects) {
        const SceneObject* o = entry.Get();
        // Entries that are gone, or that carry no IDestinationObject, are left out.
        if (!o) continue;
        if (auto* target = o->GetComponent<Core::IDestinationObject>()) destinationObjects_.emplace_back(target);
    }
    // A lever left out of the objects would never hear that its place was left, and stay pulled;
    // all levers share that flag, so every place would lose its lever. The data check reports it;
    // here the lever is told anyway.
    if (!LeverAmongObjects()) {
        if (auto* leverObject = dynamic_cast<Core::IDestinationObject*>(lever.Get()))
            destinationObjects_.emplace_back(leverObject);
    }
    collected_ = true;
}

bool Destination::LeverAmongObjects() const {
    const auto* leverComponent = dynamic_cast<const Component*>(lever.Get());
    // No lever, or one that is no component, counts as present, since nothing can be missing from
    // the list.
    if (!leverComponent) return true;
    const SceneObject* leverObject = &leverComponent->GetObject();
    return std::any_of(objects.begin(), objects.end(), [&](const Ref<SceneObject>& o) { return o.Get() == leverObject; });
}

// Only reports and repairs nothing; an empty list means no fault was found.
std::vector<std::string> Destination::CheckData() const {
    std::vector<std::string> faults;
    if (const auto* leverComponent = dynamic_cast<const Component*>(lever.Get()); leverComponent && !LeverAmongObjects())
        faults.push_back("field 'objects': the lever '" + ObjectPath(leverComponent->GetObject()) +
                         "' (field 'switch') is not among the place's objects, so it would stay pulled after the place is left");
    if (type == EDestination::None) faults.push_back("field 'type': None is no place");
    return faults;
}

void Destination::ReportDataFaults() const {
    const Scene* scene = GetObject().GetScene();
    const std::string where = (scene ? scene->Name() : std::string("(no scene)")) + ": object '" +
                              ObjectPath(GetObject()) + "', component 'Destination', ";
    for (const std::string& fault : CheckData()) Log::Error(where, fault);
}

void Destination::Enter(bool skipTeleport) {
    Core::InputManager::ClearFilter();
    // Switched on before its objects are told, so OnEnter finds the place active.
    GetObject().SetActive(true);
    // Covers a place entered before its OnCreate has run.
    if (!collected_) CollectDestinationObjects();
    // A snapshot: an object told may switch others on or off.
    std::vector<Ref<Core::IDestinationObject>> told = destinationObjects_;
    for (const auto& o : told)
        if (Core::IDestinationObject* target = o.Get()) target->OnEnter();
    // A place without teleport spots is ready at once, like one entered with skipTeleport.
    if (!skipTeleport && teleportNodeParent) {
        PerformFromTrainTeleport(cameraMoveDelay);
        return;
    }
    CallOnReady(type);
}

void Destination::PerformFromTrainTeleport(float delay) {
    Transform* node = focusNode.Get();
    Transform* spots = teleportNodeParent.Get();
    if (!spots) return;
    // The tween may end after the place is destroyed, so the callback holds a Ref.
    Ref<Destination> self(this);
    auto done = [self] {
        if (Destination* d = self.Get()) d->TeleportFiguresOut();
    };
    if (!node) {
        Log::Warning("Destination '", GetObject().Name(), "' has no focus node to pan the camera with");
        // The figures are brought out without the pan; stopping here would leave them aboard and
        // the place never ready.
        done();
        return;
    }
    // The focus node itself travels to the spots, and TeleportFiguresOut runs on its arrival, the
    // delay plus cameraMoveTime later.
    World::Current()->GetModule<TweenManager>()
        .Move(*node, spots->Position(), cameraMoveTime)
        .Delay(delay)
        .Ease(cameraMoveEaseType)
        .OnComplete(std::move(done));
}

// Spots are given out in the order the figures are visited. With 4 spots, a fifth figure has index
// 4: it is freed from its seat and logged as figure 5, but not moved. A figure that cannot
// teleport still uses up its spot.
void Destination::TeleportFiguresOut() {
    Transform* spots = teleportNodeParent.Get();
    if (!spots) return;
    int nodeIndex = 0;
    Core::CharacterManager::GetAllCharacters<Core::Character>([&](Core::Character* character) {
        if (!character) return;
        Core::CharacterContainer* container = character->GetContainer();
        if (container) container->GetTransform().SetParent(&GetTransform(), true);
        // Read before FreeOurself, which may take the figure off its seat; the seat's parent is
        // needed afterwards to refresh the taken seats.
        Transform* seat = character->Component::GetTransform().Parent();
        character->FreeOurself(true, true);
        if (Transform* seatParent = seat ? seat->Parent() : nullptr)
            if (auto* seats = seatParent->Owner().GetComponent<Core::Seats>()) seats->RefreshTakenSeats();
        const auto& children = spots->Owner().Children();
        if (nodeIndex >= static_cast<int>(children.size())) {
            Log::Error("Destination '", GetObject().Name(), "': no teleport spot for figure ", nodeIndex + 1, " (",
                       children.size(), " spots)");
            ++nodeIndex;
            return;
        }
        Vec3 spot = children[static_cast<size_t>(nodeIndex)]->GetTransform().Position();
        if (container && container->teleport()) container->teleport()->Perform(spot, 0, false, {});
        ++nodeIndex;
    });
    Core::AudioPlayer::Play(Core::EAudio::Teleport);
    Core::AudioPlayer::Play(Core::EAudio::Teleport, 0.35f);
    StartRoutine(ReadyRoutine());
}

Routine Destination::ReadyRoutine() {
    co_await Seconds(kReadyDelay);
    CallOnReady(type);
}

void Destination::OnTrainStopped() {
    if (Core::PhysicsRoom* room = physicsRoom.Get()) room->Register();
}

void Destination::BeginLeave() {
    // A copy for the same reason as in Enter.
    std::vector<Ref<Core::IDestinationObject>> told = destinationObjects_;
    for (const auto& o : told)
        if (Core::IDestinationObject* target = o.Get()) target->OnBeginLeave();
}

void Destination::Leave() {
    // Switched off before the objects are told, so OnLeave runs when the place is already
    // inactive.
    GetObject().SetActive(false);
    std::vector<Ref<Core::IDestinationObject>> told = destinationObjects_;
    for (const auto& o : told)
        if (Core::IDestinationObject* target = o.Get()) target->OnLeave();
    // Clears the filter on the way out as Enter does on the way in, so none set here outlives the
    // visit.
    Core::InputManager::ClearFilter();
    if (Core::PhysicsRoom* room = physicsRoom.Get()) room->Unregister();
}

// The data key is switch, a C++ keyword, so the member has to be called something else: lever.
ORVEL_REGISTER_COMPONENT(Destination) {
    type.Field("type", &Destination::type)
        .Field("objects", &Destination::objects)
        .Field("trainStop", &Destination::trainStop)
        .Field("track", &Destination::track)
        .Field("switch", &Destination::lever)
        .Field("focusNode", &Destination::focusNode)
        .Field("areaCollider", &Destination::areaCollider)
        .Field("physicsRoom", &Destination::physicsRoom)
        .Field("teleportNodeParent", &Destination::teleportNodeParent)
        .Field("cameraMoveTime", &Destination::cameraMoveTime)
        .Range(NumberRange::From(0, 60))
        .Field("cameraMoveDelay", &Destination::cameraMoveDelay)
        .Range(NumberRange::From(0, 60))
        .Field("cameraMoveEaseType", &Destination::cameraMoveEaseType);
}

}  // namespace Orvel::Game
