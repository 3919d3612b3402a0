/*
 * Picks a tunnel, puts the rail machine at its start and checks once a frame whether the end node
 * is still in front. OnCreate has to run before Begin, since Choose draws from the list and the
 * index queue built there. The tunnel's object stays switched on after the ride has ended; the
 * caller turns it off with HideVisuals, which TravelManager does under a black screen.
 */
#include "game/travel/TravelInTunnel.h"

#include "game/travel/TunnelDarkness.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Game {

namespace {

ITunnelDarkness* DarknessOf(ITravelRailMachine& machine) {
    return machine.GetMachineObject().GetComponent<ITunnelDarkness>();
}

}  // namespace

void TravelInTunnel::OnCreate() {
    activeTunnels_.clear();
    // The queue's indices count positions in activeTunnels_, not in `tunnels`: with the flags
    // true, false, true it holds 0 and 1, and 1 means the third tunnel.
    for (const Tunnel& t : tunnels)
        if (t.isActive) activeTunnels_.push_back(t);
    std::vector<int> indices;
    for (int i = 0; i < static_cast<int>(activeTunnels_.size()); ++i) indices.push_back(i);
    tunnelIndices_.SetupFrom(indices);
}

const Tunnel* TravelInTunnel::Choose(bool enter) {
    // A fixed tunnel is chosen by its root alone; its isActive flag is not looked at.
    const Tunnel& fixed = enter ? tunnelEnter : tunnelLeave;
    if (fixed.root) return &fixed;
    if (activeTunnels_.empty()) return nullptr;
    const int index = tunnelIndices_.Fetch(true);
    if (index < 0 || index >= static_cast<int>(activeTunnels_.size())) return nullptr;
    return &activeTunnels_[static_cast<size_t>(index)];
}

void TravelInTunnel::Begin(bool enter, std::function<void()> onEnd) {
    const Tunnel* chosen = Choose(enter);
    if (!chosen) {
        // No ride to make: the travel goes on as if the tunnel had been passed.
        Log::Error("TravelInTunnel on '", GetObject().Name(), "': no tunnel to ride ",
                   enter ? "in" : "out", " (no root and no active tunnel)");
        BeginTravel(false, nullptr, std::move(onEnd));
        TravelBase::End();
        return;
    }
    const Tunnel tunnel = *chosen;
    ITravelRailMachine* machine = Machine();
    const Transform* start = tunnel.startNode.Get();
    // Teleport without an end position faces the machine to (1, 0, 0), so SetDirection has to come
    // after it.
    machine->Teleport(start ? start->Position() : machine->GetPosition(), std::nullopt);
    if (start) machine->SetDirection(Vec3(start->Right()));
    machine->SetSpeed(tunnel.speed);
    if (tunnel.flipY) SetOverrideUp(Vec3{0, -1, 0});
    if (tunnel.darkness)
        if (ITunnelDarkness* darkness = DarknessOf(*machine)) darkness->Activate(true);
    if (SceneObject* root = tunnel.root.Get()) {
        root->SetActive(true);
        lastRoot_.Reset(root);
    }
    BeginTravel(false, tunnel.track.Get(), std::move(onEnd));
    StopRoutine(ride_);
    ride_ = StartRoutine(RideRoutine(tunnel));
}

Routine TravelInTunnel::RideRoutine(Tunnel tunnel) {
    while (true) {
        ITravelRailMachine* machine = Machine();
        const Transform* end = tunnel.endNode.Get();
        if (!machine || !end) break;
        Vec3 u = end->Position() - machine->GetPosition();
        const float length = u.Length();
        u = length < 0.00001f ? Vec3{} : u / length;
        const Vec3 forward = machine->GetForward();
        // The dot product is positive while the end lies ahead. With forward (1, 0, 0) and the end
        // at x = 10, a machine at x = 4 gives 1 and rides on; at x = 10.5 it gives -1 and the ride
        // ends. Right on the end node u is zero, which ends it too.
        if (u.x * forward.x + u.y * forward.y + u.z * forward.z <= 0) break;
        co_await NextFrame{};
    }
    if (tunnel.darkness)
        if (ITravelRailMachine* machine = Machine())
            if (ITunnelDarkness* darkness = DarknessOf(*machine)) darkness->Activate(false);
    TravelBase::End();
}

void TravelInTunnel::HideVisuals() {
    if (SceneObject* root = lastRoot_.Get()) root->SetActive(false);
}

ORVEL_REGISTER_COMPONENT(TravelInTunnel) {
    type.Field("tunnels", &TravelInTunnel::tunnels)
        .Field("tunnelEnter", &TravelInTunnel::tunnelEnter)
        .Field("tunnelLeave", &TravelInTunnel::tunnelLeave);
}

}  // namespace Orvel::Game
