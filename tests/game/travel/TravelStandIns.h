#pragma once
// Small stand-ins for the train's parts that the travel drives: the map, the side-view rail
// machine with its darkness, the filler that gathers the figures into the train's seats, and a
// lever. Each keeps a journal of what it was asked, so the tests see the travel from outside.
#include <functional>
#include <string>
#include <vector>

#include "core/characters/SeatsForCharacters.h"
#include "core/content/IDestinationObject.h"
#include "core/foundation/ISystem.h"
#include "game/travel/DestinationLever.h"
#include "game/travel/DestinationTrainFiller.h"
#include "game/travel/TravelRailMachine.h"
#include "game/travel/TravelTopWorld.h"
#include "game/travel/TunnelDarkness.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Game::Testing {

using Journal = std::vector<std::string>;

// The map: its world object shown and hidden; a journal of shows and camera hand-overs.
class StandInTopWorld : public Component, public Core::ISystem, public ITravelTopWorld {
public:
    Ref<SceneObject> world;
    Journal journal;

    void Show(bool show, bool autoStartTravel) override;
    void DisconnectCameraFromTrain() override { journal.push_back("disconnect"); }
    void OnCreate() override;
    void OnDestroy() override;
};

// Runs along its forward vector at its speed in each frame update while travelling; past the right
// end of the last rail it was started on it has run off and stops by itself, as the real machine
// does at a rail's end.
class StandInRailMachine : public Component, public Core::ISystem, public ITravelRailMachine {
public:
    Ref<Transform> focusNode;
    float railEndX = 1e5f;
    Journal journal;
    std::vector<float> speeds;  // every speed set, in order

    void StartTravel(bool fromStandStill, EdgeCollider* track, std::optional<Vec3> up) override;
    void StopTravel(bool stopSmoke) override;
    void Teleport(Vec3 position, std::optional<Vec3> endPosition) override;
    void SetDirection(Vec3 direction) override;
    Vec3 GetPosition() const override;
    Vec3 GetForward() const override { return forward_; }
    Transform* GetFocusNode() const override { return focusNode.Get(); }
    float GetSpeed() const override { return speed_; }
    void SetSpeed(float speed) override;
    bool IsTraveling() const override { return traveling_; }
    SceneObject& GetMachineObject() const override { return GetObject(); }
    std::optional<Vec3> LastUp() const { return up_; }

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    Vec3 forward_{1, 0, 0};
    std::optional<Vec3> up_;
    float speed_ = 0;
    bool traveling_ = false;
};

class StandInDarkness : public Component, public ITunnelDarkness {
public:
    std::vector<bool> activations;
    void Activate(bool activate) override { activations.push_back(activate); }
};

// Gathers every figure not yet aboard into the train's seats, hidden in a puff, and shows them
// again once the departure's condition turns true.
class StandInTrainFiller : public Component, public IDestinationTrainFiller {
public:
    Ref<Core::SeatsForCharacters> seats;
    int fills = 0;

    void FillFromCharacters(std::function<bool()> onPoofEnd) override;

private:
    Routine GatherRoutine(std::function<bool()> onPoofEnd);
};

// A lever: Pull() is the end of its pull animation. One pulled flag per world, shared by all
// levers, reset when a place that tells it is left.
class StandInLever : public Component, public IDestinationLever, public Core::IDestinationObject {
public:
    void SetOnPulled(std::function<void()> onPulled) override { onPulled_ = std::move(onPulled); }
    // False (and nothing happens) while some lever is pulled.
    bool Pull();
    static bool HasPulled();

    void OnEnter() override {}
    void OnBeginLeave() override {}
    void OnLeave() override;

private:
    std::function<void()> onPulled_;
};

// Writes "<object>.enter", ".beginLeave" and ".leave" into a journal shared in the world, with
// " (black)" when the screen's fade sprite is fully black at the call.
class DestinationObjectProbe : public Component, public Core::IDestinationObject {
public:
    Ref<SpriteRenderer> screen;

    static Journal& Calls();
    void OnEnter() override { Write(".enter"); }
    void OnBeginLeave() override { Write(".beginLeave"); }
    void OnLeave() override { Write(".leave"); }

private:
    void Write(const char* what);
};

}  // namespace Orvel::Game::Testing
