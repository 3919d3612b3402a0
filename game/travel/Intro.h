#pragma once
// The first journey: seats the crew in the side-view train at the intro place, starts the
// departure through a tunnel to the map at once with the train held still, waits for the opening
// title, hands the camera to the focus system and lets the train roll off slowly. When the screen
// is black before the tunnel it switches its own object (and the intro place's content under it)
// off and the intro is over (Core::IntroState::IsDone(), what the plus button and the parents'
// corner wait for).
//
// Fields left empty in the scene are found through the services, so the intro can sit in another
// scene than the travel, the train and the intro place: the camera system and the travel's tunnel
// set for the intro place by their registries, the intro place in the destination manager's slot,
// the filler on the side-view train, the ambience on the intro place. Scenes loaded together may
// register a frame apart, so the journey waits for the travel, the train and the intro place.
#include "game/travel/IntroTrain.h"
#include "platform/audio/AudioSource.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvel::Game {

class CameraFocusSystem;
class Destination;
class TravelInTunnel;

class Intro : public Component {
public:
    float introEndWait = 1.5f;
    Ref<CameraFocusSystem> cameraSystem;
    Ref<Transform> focusObject;
    Ref<Destination> introDestination;
    Ref<TravelInTunnel> tunnel;
    Ref<IIntroTrainFiller> trainFiller;
    float trainSpeedModifier = 0.5f;
    Ref<AudioSource> audioAmbience;
    float audioFadeStartDelay = 1;
    float audioFadeInTime = 0.25f;
    float audioFadeOutStartDelay = 1;
    float audioFadeOutTime = 0.25f;

    static bool IsDone();

    void OnCreate() override;
    void OnFirstFrame() override;

private:
    Routine IntroRoutine();
    Routine AmbienceRoutine();
    // Whether the travel, the rail machine and the intro place are there to start with.
    bool PartsRegistered() const;
    // The scene's fields, else what the services know; false (with an error naming what is
    // missing) when the journey cannot start.
    bool FindParts();
    void OnLeftDestination();
    void SetTrainSpeedFactor(float factor);

    Ref<IRailMachineSpeedFactor> speedFactor_;
};

}  // namespace Orvel::Game
