/*
 * Moves the map train along a list of points and lets its visuals trail behind on the same list.
 * RunRoutine takes one FollowStep a frame until the piece ends, then either starts a travel or
 * waits until OnChoice has brought in another piece through ChangeTrack. ChangeTrack appends the
 * new points and drops those no longer needed, shifting visualIndices_ by the same amount. Each of
 * those indices names the point its visual is heading for, with -1 for a visual not yet on the
 * path.
 */
#include "game/travel/TrainTop.h"

#include <algorithm>
#include <cmath>

#include "core/foundation/CallbackListField.h"
#include "core/foundation/SystemManager.h"
#include "game/travel/DestinationManager.h"
#include "game/travel/TrackTopController.h"
#include "game/travel/TrainCouplings.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace Orvel::Game {

namespace {

void SetRight(Transform& t, Vec2 right) {
    if (right.SqrLength() <= 0) return;
    t.SetRotation(std::atan2(right.y, right.x) * Math::kRadToDeg);
}

// The tip of `from` moved in a straight line towards `to`, by at most maxStep.
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    const Vec2 d = to - from;
    const float length = d.Length();
    if (length <= maxStep || length == 0) return to;
    return from + d / length * maxStep;
}

}  // namespace

// Measures the gaps between neighbouring visuals from their placement in the scene, so it has to
// run before they first move. Later calls change nothing, which means visuals must keep its size
// afterwards: the offsets and indices are sized only here.
bool TrainTop::Initialize() {
    if (initialized_) return true;
    auto* controller = Core::SystemManager::Get<TrackTopController>();
    controller_ = controller;
    visualOffsets_.assign(visuals.size(), 0.0f);
    for (size_t i = 1; i < visuals.size(); ++i) {
        const Transform* a = visuals[i - 1].Get();
        const Transform* b = visuals[i].Get();
        if (a && b) visualOffsets_[i] = Vec2::Distance(a->Position().xy(), b->Position().xy());
    }
    visualIndices_.assign(visuals.size(), -1);
    trackPoints_.reserve(32);
    initialized_ = true;
    return true;
}

void TrainTop::StartTravel(float startSpeed) {
    Initialize();
    speed_ = std::clamp(startSpeed, 0.0f, maxSpeed);
    // Two routines running at once would both move the transform and advance the visuals.
    StopRoutine(run_);
    run_ = StartRoutine(RunRoutine());
}

Routine TrainTop::RunRoutine() {
    TrackTop* start = controller_ ? controller_->StartTravel() : nullptr;
    if (!start) {
        Log::Error("TrainTop on '", GetObject().Name(), "' has no start track");
        co_return;
    }
    ChangeTrack(*start);
    co_await NextFrame{};
    while (true) {
        // Following the current piece, one step a frame.
        for (int index = 0;;) {
            TrackTop* track = currentTrack_.Get();
            if (!track || index >= track->numPoints()) break;
            if (FollowStep(*track, index)) break;
            co_await NextFrame{};
        }
        TrackTop* track = currentTrack_.Get();
        if (!track) co_return;
        if (track->GetDestination() != EDestination::None) {
            // The map train stays where it is while the travel goes on.
            Core::SystemManager::Get<DestinationManager>()->Travel(track->GetDestination());
            co_return;
        }
        TrackTopController* controller = controller_.Get();
        if (!controller) co_return;
        // Cleared before the call, because the choice may arrive during it; changed_ is then
        // already true and the wait below is skipped.
        changed_ = false;
        Ref<TrainTop> self(this);
        controller->ContinueTravel(*track, [self](TrackTop& next) {
            if (TrainTop* train = self.Get()) train->OnChoice(next);
        });
        // Without any connection (an error already logged) the train stands here.
        if (!changed_) co_await Until([this] { return changed_; });
    }
}

void TrainTop::OnChoice(TrackTop& next) {
    if (!next.ShouldTeleport())
        if (AudioSource* whistle = audioWhistle.Get()) whistle->Play();
    ChangeTrack(next);
    changed_ = true;
}

void TrainTop::ChangeTrack(TrackTop& next) {
    currentTrack_ = &next;
    if (next.ShouldTeleport()) {
        // After a jump the old path has no link to the new piece. With the points gone and the
        // indices at -1, nothing is dropped below and the visuals join the path afresh.
        trackPoints_.clear();
        std::fill(visualIndices_.begin(), visualIndices_.end(), -1);
        if (next.numPoints() > 0) GetTransform().SetPosition(Vec3(next.points()[0], 0));
        Straighten(next);
    }
    // Drop the points behind every visual but the last point before the hindmost one, which its
    // walk back along the path still reads. Dropping the whole piece before last would leave
    // carriages without a path (or reading before the list) when a piece is shorter than the train.
    int hindmost = -1;
    for (int index : visualIndices_)
        if (index >= 0) hindmost = hindmost < 0 ? index : std::min(hindmost, index);
    // With indices 5, 4 and 3 the hindmost is 3, so two points go and the indices become 3, 2 and
    // 1. Old point 2, the one behind the hindmost visual, is now point 0.
    const int drop = std::max(0, hindmost - 1);
    if (drop > 0) {
        trackPoints_.erase(trackPoints_.begin(), trackPoints_.begin() + drop);
        for (int& index : visualIndices_)
            if (index >= 0) index -= drop;
    }
    trackPoints_.insert(trackPoints_.end(), next.points().begin(), next.points().end());
}

// Lines the visuals up behind the transform against the direction of the first segment, so the
// transform must already stand at the piece's start. With gaps of 2 and 3, the carriages land 2
// and 5 units behind the engine. A piece with fewer than two points gives no direction and leaves
// them as they are.
void TrainTop::Straighten(const TrackTop& track) {
    if (track.numPoints() < 2 || visuals.empty()) return;
    const Vec2 u = (track.points()[1] - track.points()[0]).Normalized();
    const Vec3 at = GetTransform().Position();
    Vec3 previous = at;
    for (size_t i = 0; i < visuals.size(); ++i) {
        Transform* v = visuals[i].Get();
        if (!v) continue;
        const Vec3 p = i == 0 ? at : previous - Vec3(u * visualOffsets_[i], 0);
        v->SetPosition({p.x, p.y, v->Position().z});
        SetRight(*v, u);
        previous = p;
    }
}

bool TrainTop::FollowStep(const TrackTop& track, int& index) {
    const int n = track.numPoints();
    if (!visualIndices_.empty() && visualIndices_[0] == -1) visualIndices_[0] = index;
    // Runs before the transform moves, so the visuals are placed by the position the last step
    // left.
    UpdateVisuals();
    const float dt = Time::DeltaTime();
    const Vec2 p = track.points()[index];
    const Vec2 here = GetTransform().Position().xy();
    const float d = Vec2::Distance(here, p);
    // Braking applies on the way to the last point only and drops the speed to minSpeed at once,
    // without a ramp.
    if (track.ShouldSlowDown() && index == n - 1 && d <= slowDownDistance)
        speed_ = minSpeed;
    else
        speed_ = std::min(speed_ + acceleration * dt, maxSpeed);
    const float step = std::min(d, speed_ * dt);
    const Vec2 moved = d > 0 ? here + (p - here) / d * step : p;
    GetTransform().SetPosition({moved.x, moved.y, 0});
    onTravelSpeedUpdate.Invoke(maxSpeed > 0 ? std::clamp(speed_ / maxSpeed, 0.0f, 1.0f) : 0.0f);
    // The step is capped at the distance to the point, so the train can't overshoot it. At speed 5
    // and a frame of 0.02 s it could go 0.1; with the point 0.06 away it stops there, and the
    // other 0.04 is not carried into the next segment.
    if (d <= 0.01f || d < speed_ * dt) ++index;
    return index >= n;
}

// Finds the place of carriage i by walking back along the path from the visual in front, until the
// gap between them is used up. With a gap of 3, a first point 1 away and the next one 4 beyond it,
// 2 remain after the first point, so the target lies 2 along that second stretch. While both
// visuals head for the same point, or when the path runs out, the carriage is set straight behind
// the front one at the full gap.
Vec2 TrainTop::CarriageTarget(int i) const {
    const Transform* front = visuals[i - 1].Get();
    const Vec2 f = front->Position().xy();
    const int k = visualIndices_[i - 1];
    float o = visualOffsets_[i];
    if (visualIndices_[i] > 0 && visualIndices_[i] != k && k - 1 >= 0) {
        Vec2 start = f;
        for (int j = std::min(k - 1, static_cast<int>(trackPoints_.size()) - 1); j >= 0; --j) {
            const Vec2 point = trackPoints_[j];
            const float e = Vec2::Distance(start, point);
            if (o <= e) return e > 0 ? start + (point - start) / e * o : start;
            o -= e;
            start = point;
        }
    }
    const int last = static_cast<int>(trackPoints_.size()) - 1;
    const Vec2 v = last >= 0 ? trackPoints_[std::clamp(k, 0, last)] - f : Vec2{};
    // A point this close gives no steady direction, so the front visual's own facing is used.
    const Vec2 direction = v.SqrLength() <= 0.1f ? front->Right() : v.Normalized();
    return f - direction * visualOffsets_[i];
}

// Goes from front to back, because each carriage is placed from the already updated position and
// index of the one before it.
void TrainTop::UpdateVisuals() {
    UpdateCouplings(connectionNodes, connectionShapes);
    const int count = static_cast<int>(trackPoints_.size());
    const float dt = Time::DeltaTime();
    for (int i = 0; i < static_cast<int>(visuals.size()); ++i) {
        Transform* v = visuals[i].Get();
        // Stopping here keeps a missing visual from ever being the front one that CarriageTarget
        // reads unchecked.
        if (!v) return;
        if (visualIndices_[i] == -1) {
            if (i > 0) visualIndices_[i] = visualIndices_[i - 1];
        } else if (visualIndices_[i] >= count) {
            return;
        }
        if (visualIndices_[i] < 0 || count == 0) return;
        const Vec2 target = i == 0 ? GetTransform().Position().xy() : CarriageTarget(i);
        const Vec2 here = v->Position().xy();
        const Vec2 toTarget = target - here;
        if (toTarget.Length() >= 0.00001f) {
            const Vec2 u = toTarget.Normalized();
            const Vec2 r = v->Right();
            // The turn speeds up with the error: by the default values 0.5 a second when nearly
            // aligned, 3.5 at a right angle and 6.5 when facing backwards.
            const float maxTurn = dt * (interpolateRotSpeed + interpolateRotCatchupScale * (1 - Vec2::Dot(u, r)));
            SetRight(*v, MoveTowards(r, u, maxTurn));
        }
        v->SetPosition({target.x, target.y, v->Position().z});
        const int q = std::min(visualIndices_[i], count - 1);
        const Vec2 ahead = trackPoints_[q] - target;
        // A point behind the visual's facing has been passed. The last point is kept until
        // ChangeTrack appends more, so the index stays inside the list.
        if (ahead.SqrLength() > 0 && Vec2::Dot(ahead.Normalized(), v->Right()) < 0 && visualIndices_[i] + 1 < count)
            ++visualIndices_[i];
    }
}

ORVEL_REGISTER_COMPONENT(TrainTop) {
    type.Field("minSpeed", &TrainTop::minSpeed)
        .Range(NumberRange::From(0, 1000))
        .Field("maxSpeed", &TrainTop::maxSpeed)
        .Range(NumberRange::Above(0, 1000))
        .Field("acceleration", &TrainTop::acceleration)
        .Range(NumberRange::From(0, 1e4))
        .Field("slowDownDistance", &TrainTop::slowDownDistance)
        .Range(NumberRange::From(0, 1e4))
        .Field("interpolateRotSpeed", &TrainTop::interpolateRotSpeed)
        .Range(NumberRange::From(0, 1e4))
        .Field("interpolateRotCatchupScale", &TrainTop::interpolateRotCatchupScale)
        .Range(NumberRange::From(0, 1e4))
        .Field("visuals", &TrainTop::visuals)
        .Field("connectionNodes", &TrainTop::connectionNodes)
        .Field("connectionShapes", &TrainTop::connectionShapes)
        .Field("audioWhistle", &TrainTop::audioWhistle)
        .Field("onTravelSpeedUpdate", &TrainTop::onTravelSpeedUpdate);
}

}  // namespace Orvel::Game
