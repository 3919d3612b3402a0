/*
 * Seats a figure when a touch is released with the figure over the drop area. OnUpdate detects the
 * release and starts SitRoutine, which waits until the figure is no longer remote controlled, then
 * ends its fall and seats it. Each seating or departure comes back through OnSeatUpdate, which
 * switches the figure's parts off or on. A service of the world holds the waiting figure, so the
 * seat sets can see each other's claim.
 */
#include "core/characters/SeatsForCharacters.h"

#include "core/audio/AudioPlayer.h"
#include "core/characters/Character.h"
#include "core/characters/CharacterAnimationField.h"
#include "core/characters/CharacterManager.h"
#include "core/characters/SeatsAfloat.h"
#include "core/foundation/SceneObjectExtensions.h"
#include "core/input/InputManager.h"
#include "core/sprites/SpriteSwitcher2.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/services/Services.h"
#include "platform/world/World.h"

namespace Orvel::Core {
namespace {

// Shared by every seat set of a world.
struct AboutToSit : Service {
    Ref<Character> character;
};

// Compares x and y only. Edges that merely touch do not count: spans 0 to 1 and 1 to 2 fail
// because 1 < 1 is false.
bool Overlap(const Bounds& a, const Bounds& b) {
    const Vec3 alo = a.Min(), ahi = a.Max(), blo = b.Min(), bhi = b.Max();
    return alo.x < bhi.x && blo.x < ahi.x && alo.y < bhi.y && blo.y < ahi.y;
}

}  // namespace

Character* SeatsForCharacters::CharacterAboutToSit() {
    AboutToSit* s = RunningService<AboutToSit>();
    return s ? s->character.Get() : nullptr;
}

bool SeatsForCharacters::OccupyFreeSeat(Character& character) {
    // This check also ensures that GetFreeSeat returns a seat, so OccupySeat is not handed null.
    if (!HasAnyFreeSeat()) return false;
    OccupySeat(GetFreeSeat(), character.GetTransform(), character.GetSitNode());
    return true;
}

bool SeatsForCharacters::HasAnyFreeSeat() const {
    // OnUpdate and OccupyFreeSeat both ask this override, so the water rule holds for drops and
    // direct seating alike.
    if (const auto* water = GetNonComponent<ISeatsAfloat>(GetObject()); water && water->IsAfloat()) return false;
    return Seats::HasAnyFreeSeat();
}

void SeatsForCharacters::OnUpdate() {
    // Runs before the early returns so that departures are noticed in frames without a touch
    // release as well.
    Seats::OnUpdate();
    if (!InputManager::TouchUp() || !HasAnyFreeSeat()) return;
    Character* c = CharacterManager::GetSelectedCharacter();
    // A figure already claimed is skipped, which keeps overlapping drop areas from starting a
    // second routine for it.
    if (!c || c == CharacterAboutToSit()) return;
    const Collider* area = dropAreaCollider();
    const Collider* body = c->GetCollider();
    if (area && body && Overlap(area->GetBounds(), body->GetBounds())) StartRoutine(SitRoutine(Ref<Character>(c)));
}

// The reference is taken by value because the routine outlives the call that starts it.
Routine SeatsForCharacters::SitRoutine(Ref<Character> character) {
    AboutToSit& shared = GetObject().GetWorld()->GetServices().Get<AboutToSit>();
    shared.character = character;
    co_await Until([character] {
        const Character* c = character.Get();
        return !c || !c->isRemoteControlled();
    });
    // Another seat set may have recorded a different figure during the wait, so the entry is
    // cleared only if it is still this one.
    if (shared.character == character) shared.character = nullptr;
    // The figure may have been destroyed during the wait, so the reference is read again.
    Character* c = character.Get();
    if (!c) co_return;
    AudioPlayer::Play(EAudio::CharacterDrop);
    c->EndFall(animation == ECharacterAnimation::None ? ECharacterAnimation::Default : animation);
    // Another seat set or the train may have taken the last seat meanwhile: the figure then
    // stays where it was dropped.
    Transform* seat = GetFreeSeat(c->GetTransform().Position(), 0);
    if (!seat) co_return;
    OccupySeat(seat, c->GetTransform(), c->GetSitNode());
    c->ClearFallingOnto();
    if (AudioSource* a = audio.Get()) a->Play();
    // This must follow OccupySeat, whose OnSeatUpdate call removes the same group on each seat
    // change. Added earlier, the group would be lost at once.
    if (!showGroupName.empty())
        if (auto* switcher = c->GetObject().GetComponentInChildren<SpriteSwitcher2>()) switcher->AddControlUpdate(showGroupName);
    c->Sleep(true);
}

// Serves arrivals and departures alike: the disable options switch off on sitting and back on when
// leaving. Occupants that are not figures, or no longer exist, are ignored.
void SeatsForCharacters::OnSeatUpdate() {
    const SeatEventModel& e = lastEventModel();
    Transform* obj = e.obj.Get();
    Character* c = obj ? obj->Owner().GetComponent<Character>() : nullptr;
    if (!c) return;
    if (disableCharacter) c->SetEnabled(!e.isSeated);
    if (disableHoldable) c->SetHoldableEnabled(!e.isSeated);
    if (!showGroupName.empty())
        if (auto* switcher = c->GetObject().GetComponentInChildren<SpriteSwitcher2>()) switcher->RemoveControlUpdate(showGroupName);
    obj->SetLocalScale({1, 1, 1});
}

ORVEL_REGISTER_COMPONENT(SeatsForCharacters) {
    type.Inherit<Seats>()
        .Field("animation", &SeatsForCharacters::animation)
        .Field("showGroupName", &SeatsForCharacters::showGroupName)
        .Field("disableCharacter", &SeatsForCharacters::disableCharacter)
        .Field("disableHoldable", &SeatsForCharacters::disableHoldable)
        .Field("audio", &SeatsForCharacters::audio);
}

}  // namespace Orvel::Core
