/*
 * Moves a pretend train along x and records what was asked of it, so a test can check the factors
 * and fill frames afterwards. Travel begins with StartTravel and ends in OnUpdate once a step
 * would pass railEndX.
 */
#include "tests/game/travel/IntroStandIns.h"

#include "core/foundation/SystemManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace Orvel::Game::Testing {

void IntroStandInRail::OnCreate() { Core::SystemManager::AddAs<ITravelRailMachine>(this); }
void IntroStandInRail::OnDestroy() { Core::SystemManager::RemoveAs<ITravelRailMachine>(this); }

void IntroStandInRail::StartTravel(bool, EdgeCollider* track, std::optional<Vec3>) {
    if (track) railEndX = track->GetBounds().Max().x;
    traveling_ = true;
}

void IntroStandInRail::OnUpdate() {
    // Noted before the travel check, so standing frames are recorded too.
    factors.push_back(factor_);
    if (!traveling_) return;
    const Vec3 p = GetTransform().Position() + Vec3{speed_ * factor_ * Time::DeltaTime(), 0, 0};
    // The step past the end is dropped: with railEndX 10, a move from 9.9 to 10.1 leaves the train
    // at 9.9.
    if (p.x > railEndX) {
        traveling_ = false;
        ranOff = true;
        return;
    }
    GetTransform().SetPosition(p);
}

void IntroStandInFiller::FillFromArray() { fills.push_back(static_cast<int>(Time::FrameCount())); }

ORVEL_REGISTER_COMPONENT(IntroStandInRail) {
    type.Field("focusNode", &IntroStandInRail::focusNode).Field("railEndX", &IntroStandInRail::railEndX);
}
ORVEL_REGISTER_COMPONENT(IntroStandInFiller) {}

}  // namespace Orvel::Game::Testing
