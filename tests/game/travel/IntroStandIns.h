#pragma once
// Stand-ins for the side-view train as the first journey uses it: a rail machine that runs at its
// speed times the outside factor (and notes the factor of every frame), and a filler that notes
// when it was asked to seat the crew.
#include <optional>
#include <vector>

#include "core/foundation/ISystem.h"
#include "game/travel/IntroTrain.h"
#include "game/travel/TravelRailMachine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvel::Game::Testing {

class IntroStandInRail : public Component, public Core::ISystem, public ITravelRailMachine, public IRailMachineSpeedFactor {
public:
    Ref<Transform> focusNode;
    float railEndX = 1e5f;
    std::vector<float> factors;  // the factor in each frame update, in order
    bool ranOff = false;

    void StartTravel(bool fromStandStill, EdgeCollider* track, std::optional<Vec3> up) override;
    void StopTravel(bool) override { traveling_ = false; }
    void Teleport(Vec3 position, std::optional<Vec3>) override { GetTransform().SetPosition(position); }
    void SetDirection(Vec3) override {}
    Vec3 GetPosition() const override { return GetTransform().Position(); }
    Vec3 GetForward() const override { return {1, 0, 0}; }
    Transform* GetFocusNode() const override { return focusNode.Get(); }
    float GetSpeed() const override { return speed_; }
    void SetSpeed(float speed) override { speed_ = speed; }
    bool IsTraveling() const override { return traveling_; }
    SceneObject& GetMachineObject() const override { return GetObject(); }

    float GetSpeedModifierExternal() const override { return factor_; }
    void SetSpeedModifierExternal(float factor) override { factor_ = factor; }

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    float speed_ = 0;
    float factor_ = 1;
    bool traveling_ = false;
};

class IntroStandInFiller : public Component, public IIntroTrainFiller {
public:
    std::vector<int> fills;  // the frame of each call

    void FillFromArray() override;
};

}  // namespace Orvel::Game::Testing
