#pragma once
#include <string>

#include "core/foundation/CallbackList.h"
#include "game/travel/RailMachine.h"
#include "platform/audio/SoundEventEmitter.h"
#include "platform/math/Vec2.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Game {

class TrainTop;
class TravelManager;

// The trains' engine sound: follows the speed of either train, takes its tunnel variant between
// the tunnel's enter and leave, fades in when the train sets off and out when it stops, and stays
// silent while the sound is switched off.
class TrainAudio : public Component {
public:
    Ref<RailMachine> trainSide;  // the rail machine service when not set
    Ref<SoundEventEmitter> engine;
    Vec2 engineRPMRange{0, 0};  // the engine parameter at 0 % and 100 % speed
    std::string engineRPMParam;
    std::string busPath;
    float fadeInTime = 1;
    float fadeOutTime = 1;

    bool isSoundOn() const { return isSoundOn_; }

    void OnTunnelEnter();
    void OnTunnelLeave();
    void OnSpeedUpdate(float percentage);
    void OnTravelStop();
    void OnSoundChange(bool isOn);

    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    Routine ListenToTravelRoutine();
    Routine ListenToSideTrainRoutine();
    Routine ListenToMapTrainRoutine();
    void StartFade(float from, float to, float duration);
    Routine FadeRoutine(float from, float to, float duration);
    void SetBusVolume(float volume);

    bool isSoundOn_ = true;
    float lastPercentage_ = 0;
    RoutineHandle fade_{};
    // Listening to others' lists, so as to leave them when this goes.
    Ref<TravelManager> travel_;
    Core::CallbackList<>::Handle tunnelEnter_ = -1, tunnelLeave_ = -1;
    Ref<RailMachine> machine_;
    Core::CallbackList<float>::Handle machineSpeed_ = -1;
    Core::CallbackList<>::Handle machineStop_ = -1;
    Ref<TrainTop> topTrain_;
    Core::CallbackList<float>::Handle topSpeed_ = -1;
};

}  // namespace Orvel::Game
