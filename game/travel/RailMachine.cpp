/*
 * Keeps a train on its rail by casting rays at the rail layer rather than following a stored path.
 * While travelling, OnUpdate steps the machine along its facing, snaps it to the rail point it
 * hits, and takes from the normal there its tilt and the slope's speed factor. PlaceCarriages then
 * chains the carriages backwards from that point, and wheels and couplings follow because they
 * depend on the new places. StartTravel, StopTravel and Teleport control this from outside through
 * isTraveling_ and the transforms. A cast that misses under the machine ends the travel.
 */
#include "game/travel/RailMachine.h"

#include <algorithm>
#include <cmath>

#include "core/foundation/CallbackListField.h"
#include "core/foundation/SystemManager.h"
#include "game/travel/RailFacing.h"
#include "game/travel/TrainCouplings.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/world/World.h"

namespace Orvel::Game {

namespace {
constexpr Vec2 kWorldUp{0, 1};
// Cast starts this far out along the normal and reaches as far beyond the position, so a rail up
// to 10 units to either side is found.
constexpr float kCastReach = 10;

void Face(Transform* t, Vec2 right) {
    if (t) RailFacing::SetRight(*t, right);
}
}  // namespace

void RailMachine::OnCreate() {
    Core::SystemManager::Add(this);
    // Registered a second time under the interface, so it can be looked up by either type;
    // OnDestroy has to take back both.
    Core::SystemManager::AddAs<ITravelRailMachine>(this);
}

void RailMachine::OnDestroy() {
    Core::SystemManager::Remove(this);
    Core::SystemManager::RemoveAs<ITravelRailMachine>(this);
}

void RailMachine::OnFirstFrame() {
    wheelStartNodes_.clear();
    for (const Ref<Transform>& w : wheels) {
        Transform* wheel = w.Get();
        if (!wheel) {
            // An empty entry keeps wheelStartNodes_ in step with wheels, since MoveWheels pairs
            // them by index.
            wheelStartNodes_.emplace_back();
            continue;
        }
        // The rest node is a sibling at the wheel's starting place, so it travels with the same
        // parent and keeps marking where the wheel belongs after the wheel itself has moved.
        SceneObject& rest = World::Current()->CreateObject(wheel->Owner().Name() + "_start");
        rest.GetTransform().SetParent(wheel->Parent(), false);
        rest.GetTransform().SetLocalPosition(wheel->LocalPosition());
        wheelStartNodes_.emplace_back(&rest.GetTransform());
    }
    if (Transform* root = visualRoot.Get()) GetTransform().SetPosition(root->Position());
    UpdateCouplings();
}

RaycastHit RailMachine::Cast(Vec2 position, Vec2 normal) const {
    const Vec2 from = position + normal * kCastReach;
    return Physics::Raycast(from, -normal, 2 * kCastReach, LayerMask(1u) << kRailLayer);
}

void RailMachine::StartTravel(bool fromStandStill, EdgeCollider* track, std::optional<Vec3> up) {
    // The machine finds its rail by casting on the rail layer alone: a rail elsewhere is never ridden.
    if (track && track->GetObject().Layer() != kRailLayer)
        Log::Error("RailMachine on '", GetObject().Name(), "': the rail '", track->GetObject().Name(), "' is on layer ",
                   track->GetObject().Layer(), ", not the rail layer ", kRailLayer, "; the train cannot ride it");
    isTraveling_ = true;
    speedModifier_ = 1;
    Vec2 direction;
    if (up) {
        direction = up->xy();
    } else {
        // Without a given up vector the rail under the machine supplies it, and with no rail there
        // the world's up is used.
        const RaycastHit hit = Cast(GetTransform().Position().xy(), RailFacing::Up(GetTransform()));
        direction = hit ? hit.normal : kWorldUp;
    }
    SetUpDirection(direction);
    if (ParticleSystem* smoke = smokeEffect.Get()) {
        // A stop still waiting from the last StopTravel would otherwise switch off the smoke of
        // the new journey.
        StopRoutine(smokeStop_);
        // A train that comes in already moving gets its smoke run ahead, so the trail does not
        // begin from nothing.
        if (!fromStandStill) smoke->Simulate(5, true, true);
        smoke->Play();
    }
}

void RailMachine::SetUpDirection(Vec2 up) {
    up = RailFacing::Normalized(up);
    RailFacing::SetUp(GetTransform(), up);
    if (Transform* root = visualRoot.Get()) RailFacing::SetUp(*root, up);
    for (const RailMachineVisual& v : visualChildren)
        if (Transform* t = v.obj.Get()) RailFacing::SetUp(*t, up);
}

void RailMachine::SetDirection(Vec3 direction) {
    // A zero direction stays zero here, and SetRight ignores it, so the parts then keep their
    // facing.
    const Vec2 right = RailFacing::Normalized(direction.xy());
    Face(&GetTransform(), right);
    Face(visualRoot.Get(), right);
    for (const RailMachineVisual& v : visualChildren) Face(v.obj.Get(), right);
}

void RailMachine::Teleport(Vec3 position, std::optional<Vec3> endPosition) {
    if (Transform* root = visualRoot.Get()) root->SetPosition(position);
    GetTransform().SetPosition(position);
    // With no end position the train faces right, along +x.
    SetDirection(endPosition ? Vec3(RailFacing::Normalized((*endPosition - position).xy()), 0) : Vec3{1, 0, 0});
}

Vec3 RailMachine::GetPosition() const { return GetTransform().Position(); }
Vec3 RailMachine::GetForward() const { return Vec3(GetTransform().Right(), 0); }

void RailMachine::StopTravel(bool stopSmoke) {
    isTraveling_ = false;
    onTravelStop.Invoke();
    if (stopSmoke && smokeEffect) {
        // The earlier wait is dropped, so after repeated stops the second is counted from the
        // latest one.
        StopRoutine(smokeStop_);
        smokeStop_ = StartRoutine(StopSmokeRoutine());
    }
}

Routine RailMachine::StopSmokeRoutine() {
    co_await Seconds(1);
    if (ParticleSystem* smoke = smokeEffect.Get()) smoke->Stop();
}

void RailMachine::OnUpdate() {
    if (!isTraveling_) return;
    const float dt = Time::DeltaTime();
    Transform& t = GetTransform();
    const float a = speed * speedModifier_ * speedModifierExternal;
    // A machine told to stand reports no speed rather than 0 / 0.
    onTravelSpeedUpdate.Invoke(speed != 0 ? std::clamp(a / speed, 0.0f, 1.0f) : 0.0f);
    // The step goes straight along the present facing and may leave the rail slightly on a curve;
    // the cast below brings it back onto the rail.
    const Vec2 candidate = t.Position().xy() + t.Right() * (dt * a);
    const RaycastHit hit = Cast(candidate, RailFacing::Up(t));
    if (!hit) {
        // Off the end of the rail.
        isTraveling_ = false;
        onTravelStop.Invoke();
        UpdateCouplings();
        return;
    }
    const Vec2 n = hit.normal;
    const Vec2 at = hit.point + n * offset;
    t.SetPosition({at.x, at.y, t.Position().z});
    RailFacing::SetUp(t, n);
    // The x part of the unit normal measures the slope: 0 on level rail, nearer to 1 or -1 the
    // steeper it is. With n.x = 0.5 and a downhill maximum of 1.4 the factor is 1 + 0.5 * 0.4 =
    // 1.2, which takes effect from the next frame.
    const float h = n.x;
    if (h > 0)
        speedModifier_ = 1 + std::min(h, 1.0f) * (downHillMaxSpeedModifier - 1);
    else if (h < 0)
        speedModifier_ = 1 + std::min(-h, 1.0f) * (upHillMaxSpeedModifier - 1);
    // The machine's own transform turns with the rail at once; the visuals follow at their pace.
    if (Transform* root = visualRoot.Get()) {
        root->SetPosition({at.x, at.y, root->Position().z});
        // visualsAlignSpeed is in radians per second: at 2 and a frame of 0.02 s the root turns by
        // at most 0.04. Zero or a negative value aligns it at once, as TurnTowards then returns
        // the target.
        RailFacing::SetUp(*root, RailFacing::TurnTowards(RailFacing::Up(*root), n, visualsAlignSpeed * dt));
    }
    // A copy, because PlaceCarriages changes it through its reference; MoveWheels receives the
    // normal left by the last carriage.
    Vec2 normal = n;
    PlaceCarriages(hit.point, normal, dt);
    MoveWheels(normal, dt);
    UpdateCouplings();
}

void RailMachine::PlaceCarriages(Vec2 base, Vec2& normal, float dt) {
    // Backwards along the rail, against the way the machine faces. (A fixed axis would point
    // left whatever the facing, which would put the carriages ahead of a train running left.)
    const bool mirrored = RailFacing::IsMirrored(GetTransform());
    // Turns the normal a quarter to point behind the train: from (0, 1) it gives (-1, 0), or (1,
    // 0) when mirrored.
    auto back = [mirrored](Vec2 n) { return mirrored ? Vec2{n.y, -n.x} : Vec2{-n.y, n.x}; };
    Vec2 step = back(normal);
    // New entries start as on the rail, so the first miss of a carriage is reported.
    carriageOffRail_.resize(visualChildren.size(), false);
    for (size_t i = 0; i < visualChildren.size(); ++i) {
        const RailMachineVisual& v = visualChildren[i];
        Transform* carriage = v.obj.Get();
        // Each offset counts from the rail point of the carriage before it, not from the machine:
        // offsets of 3 and 4 on level rail put the carriages 3 and 7 behind.
        const Vec2 candidate = base + step * v.offset;
        const RaycastHit hit = Cast(candidate, normal);
        // Told once each time a carriage loses the rail, not every frame it hangs off it (as the
        // last carriages do while the train runs in from beyond a place's rail).
        const bool wasOff = carriageOffRail_[i];
        carriageOffRail_[i] = !hit;
        if (!hit) {
            if (!wasOff) Log::Warning("Failed to find child position!");
            // The carriage itself stays where it was, but the chain goes on from the point it
            // should have had, with the last step direction, so carriages further back can still
            // find rail.
            base = candidate;
            normal = kWorldUp;
            continue;
        }
        normal = hit.normal;
        if (carriage) {
            const Vec2 at = hit.point + normal * offset;
            carriage->SetPosition({at.x, at.y, carriage->Position().z});
            const float maxTurn = visualsAlignSpeed * dt;
            RailFacing::SetUp(*carriage, RailFacing::TurnTowards(RailFacing::Up(*carriage), normal, maxTurn));
        }
        // Taken anew from the normal under this carriage, so the chain bends with the rail instead
        // of running straight back from the machine.
        step = back(normal);
        base = hit.point;
    }
}

void RailMachine::MoveWheels(Vec2 normal, float dt) {
    for (size_t i = 0; i < wheels.size(); ++i) {
        Transform* wheel = wheels[i].Get();
        Transform* rest = i < wheelStartNodes_.size() ? wheelStartNodes_[i].Get() : nullptr;
        if (!wheel || !rest) continue;
        const RaycastHit hit = Cast(wheel->Position().xy(), normal);
        if (!hit) continue;
        // The wheel's centre belongs one radius above the rail, plus the same offset the machine
        // rides at.
        Vec2 target = hit.point + normal * (wheelRadius + offset);
        const Vec2 home = rest->Position().xy();
        // Only the height difference triggers the limit, but the shortening runs along the line
        // from home: a target 0.5 straight above home with a limit of 0.2 becomes 0.2 above it.
        if (std::fabs(target.y - home.y) > maxWheelOffset) target = home + RailFacing::Normalized(target - home) * maxWheelOffset;
        const Vec2 here = wheel->Position().xy();
        const Vec2 d = target - here;
        const float reach = wheelMoveSpeed * dt;
        // A target within reach is taken exactly, which prevents overshooting and also avoids
        // normalizing a zero distance. Otherwise, at speed 2 and a frame of 0.02 s, the wheel
        // moves 0.04.
        const Vec2 moved = d.Length() <= reach ? target : here + d.Normalized() * reach;
        wheel->SetPosition({moved.x, moved.y, wheel->Position().z});
    }
}

// The namespace is spelled out because the member's own name would hide the free function.
// OnUpdate calls this after everything else has moved, so the couplings join the parts at their
// new places.
void RailMachine::UpdateCouplings() { Game::UpdateCouplings(connectionNodes, connectionShapes); }

ORVEL_REGISTER_COMPONENT(RailMachine) {
    type.Field("offset", &RailMachine::offset)
        .Range(NumberRange::From(-100, 100))
        .Field("upHillMaxSpeedModifier", &RailMachine::upHillMaxSpeedModifier)
        .Range(NumberRange::From(0, 100))
        .Field("downHillMaxSpeedModifier", &RailMachine::downHillMaxSpeedModifier)
        .Range(NumberRange::From(0, 100))
        .Field("wheels", &RailMachine::wheels)
        .Field("wheelRadius", &RailMachine::wheelRadius)
        .Range(NumberRange::From(0, 100))
        .Field("maxWheelOffset", &RailMachine::maxWheelOffset)
        .Range(NumberRange::From(0, 100))
        .Field("wheelMoveSpeed", &RailMachine::wheelMoveSpeed)
        .Range(NumberRange::From(0, 1000))
        .Field("focusNode", &RailMachine::focusNode)
        .Field("visualRoot", &RailMachine::visualRoot)
        .Field("visualChildren", &RailMachine::visualChildren)
        .Field("visualsAlignSpeed", &RailMachine::visualsAlignSpeed)
        .Range(NumberRange::From(-1000, 1000))
        .Field("connectionNodes", &RailMachine::connectionNodes)
        .Field("connectionShapes", &RailMachine::connectionShapes)
        .Field("smokeEffect", &RailMachine::smokeEffect)
        .Field("speed", &RailMachine::speed)
        .Range(NumberRange::From(0, 1000))
        .Field("speedModifierExternal", &RailMachine::speedModifierExternal)
        .Range(NumberRange::From(0, 100))
        .Field("onTravelSpeedUpdate", &RailMachine::onTravelSpeedUpdate)
        .Field("onTravelStop", &RailMachine::onTravelStop);
}

}  // namespace Orvel::Game
