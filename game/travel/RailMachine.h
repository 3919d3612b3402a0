#pragma once
#include <optional>
#include <vector>

#include "core/foundation/CallbackList.h"
#include "core/foundation/ISystem.h"
#include "game/travel/IntroTrain.h"
#include "game/travel/RailMachineVisual.h"
#include "game/travel/TravelRailMachine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/SpriteShape.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Ref.h"

namespace Orvel::Game {

// The side-view train: moves its engine along a rail (an edge collider on the rail layer) by casting
// lines onto it, tilts with the slope, slows uphill and speeds up downhill, places the carriages
// behind it on the rail, lets the wheels follow the ground and draws the couplings.
class RailMachine : public Component, public Core::ISystem, public ITravelRailMachine, public IRailMachineSpeedFactor {
public:
    static constexpr int kRailLayer = 16;

    float offset = 0.5f;  // pivots above the rail, along its normal
    float upHillMaxSpeedModifier = 0.5f;
    float downHillMaxSpeedModifier = 2;
    std::vector<Ref<Transform>> wheels;
    float wheelRadius = 0;
    float maxWheelOffset = 1;
    float wheelMoveSpeed = 1;
    Ref<Transform> focusNode;
    Ref<Transform> visualRoot;  // the engine
    std::vector<RailMachineVisual> visualChildren;  // the carriages
    float visualsAlignSpeed = 1;  // radians per second; 0 or less: at once
    std::vector<Ref<Transform>> connectionNodes;
    std::vector<Ref<SpriteShape>> connectionShapes;
    Ref<ParticleSystem> smokeEffect;

    float speed = 0;
    float speedModifierExternal = 1;
    Core::CallbackList<float> onTravelSpeedUpdate;
    Core::CallbackList<> onTravelStop;

    bool isTraveling() const { return isTraveling_; }
    float speedModifier() const { return speedModifier_; }

    void StartTravel(bool fromStandStill, EdgeCollider* track, std::optional<Vec3> up) override;
    void StopTravel(bool stopSmoke) override;
    void Teleport(Vec3 position, std::optional<Vec3> endPosition) override;
    void SetDirection(Vec3 direction) override;
    Vec3 GetPosition() const override;
    Vec3 GetForward() const override;
    Transform* GetFocusNode() const override { return focusNode.Get(); }
    float GetSpeed() const override { return speed; }
    void SetSpeed(float value) override { speed = value; }
    bool IsTraveling() const override { return isTraveling_; }
    SceneObject& GetMachineObject() const override { return GetObject(); }
    float GetSpeedModifierExternal() const override { return speedModifierExternal; }
    void SetSpeedModifierExternal(float factor) override { speedModifierExternal = factor; }

    // The rail's hit under `position`, cast along `normal` from 10 units above to 10 below.
    RaycastHit Cast(Vec2 position, Vec2 normal) const;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void SetUpDirection(Vec2 up);
    void PlaceCarriages(Vec2 base, Vec2& normal, float dt);
    void MoveWheels(Vec2 normal, float dt);
    void UpdateCouplings();
    Routine StopSmokeRoutine();

    bool isTraveling_ = false;
    float speedModifier_ = 1;
    std::vector<Ref<Transform>> wheelStartNodes_;
    std::vector<bool> carriageOffRail_;
    RoutineHandle smokeStop_{};
};

}  // namespace Orvel::Game
