/*
 * Places objects on seat points by parenting them there, and keeps a record of each seating to
 * notice later departures. Whether a seat is free is read from its child count, while the records
 * serve for events, counts and repositioning. OccupySeat adds a record and RefreshTakenSeats
 * removes it once the parent link is gone; both report through Announce. A seat group adds a
 * shared flag that makes its members report no free seat.
 */
#include "core/characters/Seats.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/characters/Character.h"
#include "core/characters/SeatGroup.h"
#include "core/characters/SitSettingField.h"
#include "core/foundation/CallbackListField.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"

namespace Orvel::Core {
namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

void Seats::OnCreate() {
    taken_.reserve(seats.size());
    if (SceneObject* area = dropArea.Get()) dropAreaCollider_ = Ref<Collider>(area->GetComponent<Collider>());
    // Filters are lowered once here because SetPosition compares them with a lowered object name.
    // A filter added later must already be in lower case.
    for (SitSetting& s : settings) s.filter = Lower(s.filter);
}

bool Seats::HasAnyFreeSeat() const {
    if (const SeatGroup* group = seatGroup.Get(); group && group->isGroupSeatTaken) return false;
    return std::any_of(seats.begin(), seats.end(), [](const Ref<Transform>& s) { return IsFree(s.Get()); });
}

Transform* Seats::GetFreeSeat() const {
    for (const Ref<Transform>& s : seats)
        if (IsFree(s.Get())) return s.Get();
    return nullptr;
}

// Picks the free seat with the smallest key, which is either its distance or a random draw. With
// seats at distances 3, 1 and 1 and a range of 2, the first is skipped, the second wins, and the
// third loses the tie because the comparison is strict.
Transform* Seats::GetFreeSeat(std::optional<Vec3> position, float range) const {
    Transform* best = nullptr;
    float bestKey = std::numeric_limits<float>::infinity();
    for (const Ref<Transform>& s : seats) {
        Transform* seat = s.Get();
        if (!IsFree(seat)) continue;
        float key;
        if (position) {
            const Vec3 d = seat->Position() - *position;
            key = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            if (range > 0 && key > range) continue;
        } else {
            key = Random::Value();
        }
        if (!best || key < bestKey) {
            best = seat;
            bestKey = key;
        }
    }
    return best;
}

Transform* Seats::GetFreeSeat(const Bounds& bounds) const {
    for (const Ref<Transform>& s : seats) {
        Transform* seat = s.Get();
        if (IsFree(seat)) {
            const Vec3 p = seat->Position();
            if (bounds.Contains({p.x, p.y})) return seat;
        }
    }
    return nullptr;
}

void Seats::OccupySeat(Transform* seat, Transform& obj, Transform* sitNode) {
    // Both checks come before the group flag, the parent and the records are touched, so a refused
    // call changes none of them.
    if (!seat) throw std::runtime_error("Can't occupy NULL seat!");
    if (seat->ChildCount() > 0) throw std::runtime_error("Seat is already taken!");
    if (SeatGroup* group = seatGroup.Get()) group->isGroupSeatTaken = true;
    // An earlier occupant may have gone since the last refresh while its record remains.
    // Refreshing first lets a pending departure be announced before this arrival.
    RefreshTakenSeats();
    obj.SetParent(seat, true);
    // This sets local values, so the object must already be a child of the seat.
    SetPosition(obj, sitNode);
    taken_.push_back({Ref<Transform>(seat), Ref<Transform>(&obj), Ref<Transform>(sitNode)});
    Announce(true, seat, &obj);
}

void Seats::SetPosition(Transform& obj, const Transform* sitNode) const {
    obj.SetLocalRotation(0);
    // The sit node's local position is negated, then the first matching offset is added. A node at
    // (0, -0.5) with offset (0.1, -0.2) gives (0.1, 0.3).
    Vec3 local = sitNode ? sitNode->LocalPosition() * -1.0f : Vec3{};
    const std::string name = Lower(obj.Owner().Name());
    for (const SitSetting& s : settings)
        if (name.find(s.filter) != std::string::npos) {
            local = local + Vec3{s.offsetX, s.offsetY, 0};
            break;
        }
    obj.SetLocalPosition(local);
}

void Seats::RefreshTakenSeats() {
    for (auto it = taken_.begin(); it != taken_.end(); ++it) {
        Transform* seat = it->seat.Get();
        Transform* obj = it->obj.Get();
        // A record holds only while both objects exist and the occupant's parent is still this
        // seat.
        if (seat && obj && obj->Parent() == seat) {
            if (forceItemPosition) SetPosition(*obj, it->sitNode.Get());
            continue;
        }
        // The record goes before the announcement, so listeners see the reduced count. Erasing
        // invalidates the iterator and listeners may change the list, hence the return. Either
        // pointer passed on can be null if its object is gone.
        taken_.erase(it);
        Announce(false, seat, obj);
        return;
    }
}

void Seats::ForceUpdatePositions() {
    for (const Taken& t : taken_)
        if (Transform* obj = t.obj.Get()) {
            // A figure's present sit node is preferred over the one recorded at seating, which
            // serves as the fallback.
            const Character* c = obj->Owner().GetComponent<Character>();
            SetPosition(*obj, c && c->GetSitNode() ? c->GetSitNode() : t.sitNode.Get());
        }
}

// Looks only at the first child of each seat, so an object attached as a later child is not found.
bool Seats::IsAnySeatTakenBy(const Transform& obj) const {
    return std::any_of(seats.begin(), seats.end(), [&obj](const Ref<Transform>& s) {
        const Transform* seat = s.Get();
        return seat && seat->ChildCount() > 0 && seat->GetChild(0) == &obj;
    });
}

void Seats::Announce(bool isSeated, Transform* seat, Transform* obj) {
    // The model is stored first because neither the hook nor the listeners receive the details as
    // arguments; they read them from here.
    lastEventModel_ = {isSeated, Ref<Transform>(seat), Ref<Transform>(obj)};
    OnSeatUpdate();
    onSeatUpdate.Invoke(this);
}

void Seats::SetGroup(SeatGroup* group) { seatGroup = Ref<SeatGroup>(group); }

// Members get their link to the group here, which replaces a group set on the member itself.
void SeatGroup::OnCreate() {
    for (const Ref<Seats>& s : seats)
        if (Seats* member = s.Get()) member->SetGroup(this);
}

ORVEL_REGISTER_COMPONENT(Seats) {
    type.Field("dropArea", &Seats::dropArea)
        .Field("seats", &Seats::seats)
        .Field("settings", &Seats::settings)
        .Field("onSeatUpdate", &Seats::onSeatUpdate)
        .Field("forceItemPosition", &Seats::forceItemPosition)
        .Field("seatGroup", &Seats::seatGroup)
        .Operation("RefreshTakenSeats", &Seats::RefreshTakenSeats)
        .Operation("ForceUpdatePositions", &Seats::ForceUpdatePositions);
}

ORVEL_REGISTER_COMPONENT(SeatGroup) {
    // The taken flag is left out because it is running state, not scene data.
    type.Field("seats", &SeatGroup::seats).Field("resetEveryFrame", &SeatGroup::resetEveryFrame);
}

}  // namespace Orvel::Core
