#pragma once
// Plays its object's source when something enters a tunnel: OnTunnelChange is bound to a
// ColliderTunnel's tunnelEvent (in code, or by naming the tunnel in `tunnel`, which binds it at
// creation).
#include "core/foundation/CallbackList.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace Orvel {
class SceneObject;
}

namespace Orvel::Core {

class ColliderTunnel;

class AudioPlayTunnel : public Component {
public:
    Ref<ColliderTunnel> tunnel;  // optional: the tunnel to listen to

    void OnTunnelChange(bool enter, SceneObject* character);
    // The same for data, where the event's object is not passed on.
    void OnTunnelEnter(bool enter) { OnTunnelChange(enter, nullptr); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    Ref<AudioSource> audio_;
    Ref<ColliderTunnel> bound_;
    CallbackList<bool, SceneObject*>::Handle handle_ = -1;
};

}  // namespace Orvel::Core
