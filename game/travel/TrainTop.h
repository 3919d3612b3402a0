#pragma once
#include <vector>

#include "core/foundation/CallbackList.h"
#include "game/travel/TrackTop.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteShape.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Game {

class TrackTopController;

// The small train of the map. Its own transform runs along the current piece's points; the
// engine and the carriages (visuals) follow that path behind it, turning smoothly. Near the end of
// a piece that offers a choice it brakes; at the end it asks the controller for the next piece,
// or starts the travel into the piece's destination.
class TrainTop : public Component {
public:
    float minSpeed = 1;
    float maxSpeed = 5;
    float acceleration = 1;
    float slowDownDistance = 1;
    float interpolateRotSpeed = 0.5f;
    float interpolateRotCatchupScale = 3;
    std::vector<Ref<Transform>> visuals;  // the engine, then the carriages in order
    std::vector<Ref<Transform>> connectionNodes;
    std::vector<Ref<SpriteShape>> connectionShapes;
    Ref<AudioSource> audioWhistle;

    // The speed as a share of maxSpeed, each frame while the train runs.
    Core::CallbackList<float> onTravelSpeedUpdate;

    void StartTravel(float startSpeed);

    float speed() const { return speed_; }
    TrackTop* currentTrack() const { return currentTrack_.Get(); }
    // The points the visuals run on: those of the current piece and of the pieces behind it that
    // a carriage still needs.
    const std::vector<Vec2>& trackPoints() const { return trackPoints_; }

private:
    bool Initialize();
    void ChangeTrack(TrackTop& next);
    void Straighten(const TrackTop& track);
    Routine RunRoutine();
    // One frame of following the piece; true once its last point is reached.
    bool FollowStep(const TrackTop& track, int& index);
    void OnChoice(TrackTop& next);
    void UpdateVisuals();
    Vec2 CarriageTarget(int i) const;

    bool initialized_ = false;
    Ref<TrackTopController> controller_;
    std::vector<float> visualOffsets_;
    std::vector<int> visualIndices_;
    std::vector<Vec2> trackPoints_;
    float speed_ = 0;
    Ref<TrackTop> currentTrack_;
    RoutineHandle run_{};
    bool changed_ = false;
};

}  // namespace Orvel::Game
