#pragma once
#include <optional>
#include <vector>

#include "core/characters/SeatEventModel.h"
#include "core/characters/SeatGroup.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Orvel {
class Collider;
}

namespace Orvel::Core {

class SeatGroup;

// Seat points on which objects are placed by parenting them to the point. A seat is taken while
// its point has a child. An occupant parented elsewhere has left; each refresh announces at most
// one departure, so a second one is told by the next refresh (the next frame at the latest).
class Seats : public Component {
public:
    // Scene fields.
    Ref<SceneObject> dropArea;
    std::vector<Ref<Transform>> seats;  // in order of preference
    std::vector<SitSetting> settings;
    SeatEvent onSeatUpdate;
    bool forceItemPosition = false;  // put occupants back on their seats every frame
    Ref<SeatGroup> seatGroup;

    virtual bool HasAnyFreeSeat() const;
    bool IsAllSeatsFree() const { return taken_.empty(); }
    // The first free seat in order.
    Transform* GetFreeSeat() const;
    // With a position, the free seat nearest to it (within range when range > 0, ties in order);
    // without one, a free seat at random.
    Transform* GetFreeSeat(std::optional<Vec3> position, float range = 0) const;
    // The first free seat whose point lies inside the bounds in x and y.
    Transform* GetFreeSeat(const Bounds& bounds) const;

    // Throws "Can't occupy NULL seat!" or "Seat is already taken!" leaving the seats unchanged.
    void OccupySeat(Transform* seat, Transform& obj, Transform* sitNode);
    void RefreshTakenSeats();
    void ForceUpdatePositions();
    bool IsAnySeatTakenBy(const Transform& obj) const;
    template <class F>
    void ForEachTakenSeat(F&& callback) const {
        // Occupants read as checked references first: the calls may change the seats.
        std::vector<Ref<Transform>> occupants;
        occupants.reserve(taken_.size());
        for (const Taken& t : taken_) occupants.push_back(t.obj);
        for (const Ref<Transform>& o : occupants)
            if (Transform* t = o.Get()) callback(*t);
    }

    void SetGroup(SeatGroup* group);
    SeatEvent::Handle AddListener(SeatEvent::Callback callback) { return onSeatUpdate.Add(std::move(callback)); }
    void RemoveListener(SeatEvent::Handle handle) { onSeatUpdate.Remove(handle); }
    const SeatEventModel& lastEventModel() const { return lastEventModel_; }
    Collider* dropAreaCollider() const { return dropAreaCollider_.Get(); }
    int takenCount() const { return static_cast<int>(taken_.size()); }

    void OnCreate() override;
    void OnUpdate() override { RefreshTakenSeats(); }

protected:
    // Called on every change before the listeners, with lastEventModel set.
    virtual void OnSeatUpdate() {}

private:
    struct Taken {
        Ref<Transform> seat;
        Ref<Transform> obj;
        Ref<Transform> sitNode;
    };
    static bool IsFree(const Transform* seat) { return seat && seat->ChildCount() == 0; }
    void SetPosition(Transform& obj, const Transform* sitNode) const;
    void Announce(bool isSeated, Transform* seat, Transform* obj);

    std::vector<Taken> taken_;  // in order of seating
    SeatEventModel lastEventModel_;
    Ref<Collider> dropAreaCollider_;
};

}  // namespace Orvel::Core
