#pragma once
// Plays when something sits down on a seat set: OnSeatUpdate is bound to the set's onSeatUpdate
// (in code, or by naming the set in `seats`, which binds it at creation). Without a source it
// logs "NO AUDIO SOURCE!" and removes itself.
#include "core/characters/SeatEventModel.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

class Seats;

class AudioPlaySeat : public Component {
public:
    Ref<AudioSource> audio;  // its own object's when empty
    Ref<Seats> seats;        // optional: the seat set to listen to

    void OnSeatUpdate(Seats* changed);

    void OnCreate() override;
    void OnDestroy() override;

private:
    Ref<Seats> bound_;
    SeatEvent::Handle handle_ = -1;
};

}  // namespace Orvel::Core
