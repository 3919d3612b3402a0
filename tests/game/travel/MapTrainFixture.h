/*
 * Builds a small rail map in code and puts a train on it, so a test can choose the pieces, drive
 * the train and read back where its parts stand. Pieces come first, since MakeTrain needs one to
 * start on and a piece is given the pieces it leads to. The test then calls StartTravel on the
 * train and steps the world itself. The train, the controller and the recorded speed shares are
 * members that tests read directly.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/foundation/SystemManager.h"
#include "game/travel/CameraFocusSystem.h"
#include "game/travel/Destination.h"
#include "game/travel/DestinationManager.h"
#include "game/travel/TrackTop.h"
#include "game/travel/TravelManager.h"
#include "platform/camera/CameraRig.h"
#include "game/travel/TrackTopController.h"
#include "game/travel/TrainTop.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/physics/EdgeCollider.h"
#include "tests/core/input/InputFixture.h"
#include "tests/platform/audio/AudioTestClips.h"

namespace Orvel::Game::testing {

struct PieceOptions {
    bool teleport = false;
    EDestination destination = EDestination::None;
    std::optional<Vec2> arrowAt;  // a tap target 1 x 1 there
};

// The input world of the core tests with map pieces made in code, a controller and a map train
// of an engine and two carriages 1.2 apart (2.4 long), whistling on "Whistle".
class MapTrainTest : public Core::testing::InputTest {
protected:
    // Pieces are made after the pieces they lead to.
    TrackTop& Piece(const std::string& name, std::vector<Vec2> points, std::vector<TrackTop*> next = {},
                    PieceOptions options = {}) {
        // The object stays detached until Finish has filled in its connections and options, so the
        // track does not enter the world half set up.
        auto object = world.CreateDetached(name);
        object->AddComponent<EdgeCollider>().SetPoints(std::move(points));
        return Finish(std::move(object), next, options);
    }
    // A junction gets no EdgeCollider and so no points of its own; it only passes on to the pieces
    // in `next`.
    TrackTop& Junction(const std::string& name, std::vector<TrackTop*> next) {
        return Finish(world.CreateDetached(name), next, {});
    }

    // The controller starting on `start` and the train, not yet running.
    TrainTop& MakeTrain(TrackTop& start, Vec2 at = {0, 0}) {
        auto controllerObject = world.CreateDetached("TrackTopController");
        controller = &controllerObject->AddComponent<TrackTopController>();
        // Set before Attach, so the controller already has its start piece when it joins the
        // world.
        controller->startTrack = &start;
        world.Attach(std::move(controllerObject));
        SceneObject& root = world.CreateObject("Train");
        root.GetTransform().SetPosition(Vec3(at, 0));
        train = &root.AddComponent<TrainTop>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& visual = world.CreateObject(i == 0 ? "Engine" : "Carriage" + std::to_string(i));
            // The visuals trail to the left of `at`: for x = 0 they stand at 0, -1.2 and -2.4.
            // Index 0 is the engine, which VisualAt relies on.
            visual.GetTransform().SetPosition({at.x - 1.2f * static_cast<float>(i), at.y, 0});
            train->visuals.push_back(&visual.GetTransform());
        }
        auto& whistle = world.CreateObject("Whistle").AddComponent<AudioSource>();
        whistle.SetClip(Orvel::Testing::SineClip("Whistle", 880, 0.2f));
        train->audioWhistle = &whistle;
        // The handler keeps `this`, and `shares` grows with each speed update without being
        // cleared here, so a test sees the whole run and back() is the latest value.
        train->onTravelSpeedUpdate.Add([this](float share) { shares.push_back(share); });
        return *train;
    }

    // The services a travel into a place starts with: the destination manager with this one place
    // registered, the travel manager (without tunnels) and the view's focus.
    Destination& PlaceToTravelTo(EDestination type) {
        auto& rig = camera->GetObject().AddComponent<CameraRig>();
        auto focusObject = world.CreateDetached("CameraFocus");
        auto& focus = focusObject->AddComponent<CameraFocusSystem>();
        focus.virtualCamera = &rig;
        focus.handle = &focusObject->CreateChild("Handle").GetTransform();
        world.Attach(std::move(focusObject));
        world.CreateObject("TravelManager").AddComponent<TravelManager>();
        auto& manager = world.CreateObject("DestinationManager").AddComponent<DestinationManager>();
        auto placeObject = world.CreateDetached(std::string(EnumToName(type)));
        auto& place = placeObject->AddComponent<Destination>();
        place.type = type;
        // Switched off before it is attached, so a place found active later must have been
        // switched on by the travel.
        placeObject->SetActive(false);
        world.Attach(std::move(placeObject));
        manager.SetDestination(&place);
        return place;
    }

    // Needs MakeTrain first, as `train` is null until then; the same goes for VisualAt.
    Vec2 TrainAt() const { return train->GetTransform().Position().xy(); }
    Vec2 VisualAt(int i) const { return train->visuals[i]->Position().xy(); }
    int Whistles() { return world.GetModule<AudioEngine>().Record()->Plays("Whistle"); }
    void TapAt(Vec2 at) {
        Down(at);
        Up(at);
    }

    TrackTopController* controller = nullptr;
    TrainTop* train = nullptr;
    std::vector<float> shares;

private:
    TrackTop& Finish(std::unique_ptr<SceneObject> object, const std::vector<TrackTop*>& next, PieceOptions options) {
        // The reference stays good after the move below, because moving the unique_ptr hands over
        // ownership without moving the object itself.
        auto& track = object->AddComponent<TrackTop>();
        for (TrackTop* n : next) track.connections.push_back(n);
        track.teleportToStart = options.teleport;
        track.toDestination = options.destination;
        SceneObject& attached = world.Attach(std::move(object));
        // The name is read from `attached` since `object` is empty after the move. Without arrowAt
        // the piece keeps its default selectionNode.
        if (options.arrowAt) track.selectionNode = &Box(attached.Name() + "Arrow", Vec3(*options.arrowAt, 0)).GetTransform();
        return track;
    }
};

// The shortest distance from p to the polyline.
inline float DistanceToPath(Vec2 p, const std::vector<Vec2>& path) {
    // The path needs at least one point, as front() on an empty vector is undefined. With a single
    // point the loop is skipped and this distance is the answer.
    float best = Vec2::Distance(p, path.front());
    for (size_t i = 1; i < path.size(); ++i) {
        const Vec2 a = path[i - 1], ab = path[i] - a;
        // t is the place of the nearest point along the segment, held to its ends. For a = (0, 0),
        // ab = (10, 0) and p = (12, 3) it is 120 / 100 = 1.2, clamped to 1, so the distance is
        // taken to (10, 0). A segment of no length uses t = 0 and avoids dividing by zero.
        const float t = ab.SqrLength() > 0 ? std::clamp(Vec2::Dot(p - a, ab) / ab.SqrLength(), 0.0f, 1.0f) : 0.0f;
        best = std::min(best, Vec2::Distance(p, a + ab * t));
    }
    return best;
}

}  // namespace Orvel::Game::testing
