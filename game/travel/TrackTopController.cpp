/*
 * Finds the rail piece after the current one and passes it to the caller's callback. A single
 * connection goes straight to HandOn, a fork goes there through ChoiceRoutine, and HandOn walks
 * through junctions until it meets a rail. If none can be reached, an error is logged and the
 * callback is not called.
 */
#include "game/travel/TrackTopController.h"

#include "core/foundation/SystemManager.h"
#include "core/input/InputManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Game {

namespace {
// A junction leading to a junction leading back would pass the train round for ever.
constexpr int kMaxJunctionChain = 64;
}

void TrackTopController::OnCreate() { Core::SystemManager::Add(this); }
void TrackTopController::OnDestroy() { Core::SystemManager::Remove(this); }

void TrackTopController::ContinueTravel(TrackTop& current, OnChoice onChoice) {
    // A new request ends a choice still waiting, so the earlier callback cannot fire after it.
    StopRoutine(choice_);
    choosing_ = false;
    if (current.connections.empty()) {
        Log::Error("No connections for track: ", current.GetObject().Name());
        return;
    }
    if (current.connections.size() == 1) {
        HandOn(current.connections[0].Get(), onChoice);
        return;
    }
    choice_ = StartRoutine(ChoiceRoutine(Ref<TrackTop>(&current), std::move(onChoice)));
}

Routine TrackTopController::ChoiceRoutine(Ref<TrackTop> current, OnChoice onChoice) {
    choosing_ = true;
    while (true) {
        // Looked up anew after each wait, since the piece may be destroyed while the child
        // decides; the loop then ends without a choice.
        TrackTop* track = current.Get();
        if (!track) break;
        if (TrackTop* chosen = track->GetSelectedConnection()) {
            // Cleared before the callback, which may itself lead to another fork and set the flag
            // again.
            choosing_ = false;
            HandOn(chosen, onChoice);
            co_return;
        }
        co_await Until([] { return Core::InputManager::TouchDown(); });
        co_await NextFrame{};
    }
    choosing_ = false;
}

void TrackTopController::HandOn(TrackTop* next, const OnChoice& onChoice) {
    for (int i = 0; next && next->isEmpty(); ++i) {
        // Here i counts the junctions already passed: 64 are stepped through and a 65th in a row
        // is given up on.
        if (i == kMaxJunctionChain) {
            Log::Error("Junction chain without a rail piece after track: ", next->GetObject().Name());
            return;
        }
        next = next->GetRandomConnection();
    }
    if (!next) {
        Log::Error("A track connection is missing");
        return;
    }
    onChoice(*next);
}

ORVEL_REGISTER_COMPONENT(TrackTopController) { type.Field("startTrack", &TrackTopController::startTrack); }

}  // namespace Orvel::Game
