/*
 * Puts figures on the seats that TrainSeatsLink points to, either at once from a fixed list or
 * through a routine that gathers whoever has no seat yet. Given a wait condition, the routine
 * hides the gathered figures through their teleports while seating them, polls the condition, then
 * shows them again; without one it ends after the seating. Figures and seats are held as Refs and
 * resolved again after a wait, because they may be gone by then.
 */
#include "game/travel/TrainFiller.h"

#include "core/audio/AudioPlayer.h"
#include "core/characters/CharacterContainer.h"
#include "core/characters/CharacterManager.h"
#include "core/foundation/ListExtensions.h"
#include "core/foundation/SystemManager.h"
#include "game/travel/TrainSeatsLink.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Game {

namespace {
Core::SeatsForCharacters* TrainSeats() {
    Core::SeatsForCharacters* seats = Core::SystemManager::Get<TrainSeatsLink>()->GetSeats();
    if (!seats) throw std::runtime_error("TrainSeatsLink has no seats");
    return seats;
}
}  // namespace

void TrainFiller::FillFromArray() {
    Core::SeatsForCharacters* seats = TrainSeats();
    for (const Ref<Core::Character>& c : characters)
        if (Core::Character* character = c.Get()) seats->OccupyFreeSeat(*character);
}

void TrainFiller::FillFromCharacters(std::function<bool()> onPoofEnd) {
    // The seats are looked up here, so a link without seats throws to the caller before any
    // routine starts.
    StartRoutine(GatherRoutine(Ref<Core::SeatsForCharacters>(TrainSeats()), std::move(onPoofEnd)));
}

Routine TrainFiller::GatherRoutine(Ref<Core::SeatsForCharacters> seatsRef, std::function<bool()> onPoofEnd) {
    std::vector<Ref<Core::Character>> gathered;
    if (Core::SeatsForCharacters* seats = seatsRef.Get())
        Core::CharacterManager::GetAllCharacters([&](Core::Character* c) {
            if (c && !seats->IsAnySeatTakenBy(c->GetTransform())) gathered.emplace_back(c);
        });
    if (onPoofEnd) Core::AudioPlayer::Play(Core::EAudio::Teleport);
    // Keeps the seating from following the order in which the manager lists the figures.
    Core::ListExtensions::Shuffle(gathered);
    for (const Ref<Core::Character>& ref : gathered) {
        Core::Character* c = ref.Get();
        Core::SeatsForCharacters* seats = seatsRef.Get();
        if (!c || !seats) continue;
        if (onPoofEnd)
            if (Core::CharacterContainer* container = c->GetContainer())
                if (Core::Teleport* teleport = container->teleport()) teleport->PerformHide();
        seats->OccupyFreeSeat(*c);
    }
    if (!onPoofEnd) co_return;
    // The condition is a parameter of this routine and lives in its frame, so the captured
    // reference stays valid across the wait.
    co_await Until([&onPoofEnd] { return onPoofEnd(); });
    for (const Ref<Core::Character>& ref : gathered)
        if (Core::Character* c = ref.Get())
            if (Core::CharacterContainer* container = c->GetContainer())
                if (Core::Teleport* teleport = container->teleport()) teleport->PerformShow(std::nullopt);
    Core::AudioPlayer::Play(Core::EAudio::Teleport);
    co_await NextFrame{};
    if (Core::SeatsForCharacters* seats = seatsRef.Get()) seats->ForceUpdatePositions();
}

ORVEL_REGISTER_COMPONENT(TrainFiller) { type.Field("characters", &TrainFiller::characters); }

}  // namespace Orvel::Game
