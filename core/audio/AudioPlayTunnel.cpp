/*
 * Creation finds the object's source and, if a tunnel is named, adds a callback to its event;
 * destruction takes that callback off again.
 */
#include "core/audio/AudioPlayTunnel.h"

#include "core/audio/SourcePlayback.h"
#include "core/input/ColliderTunnel.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void AudioPlayTunnel::OnCreate() {
    audio_ = GetObject().GetComponent<AudioSource>();
    if (ColliderTunnel* t = tunnel.Get()) {
        bound_ = t;
        // The callback holds a Ref rather than a bare pointer, so a call after this component is
        // gone does nothing.
        handle_ = t->tunnelEvent.Add([self = Ref<AudioPlayTunnel>(this)](bool enter, SceneObject* character) {
            if (AudioPlayTunnel* p = self.Get()) p->OnTunnelChange(enter, character);
        });
    }
}

void AudioPlayTunnel::OnDestroy() {
    // Uses bound_, because the public tunnel field may name another one by now.
    if (ColliderTunnel* t = bound_.Get()) t->tunnelEvent.Remove(handle_);
    bound_ = nullptr;
}

void AudioPlayTunnel::OnTunnelChange(bool enter, SceneObject*) {
    if (!enter) return;
    if (AudioSource* s = audio_.Get()) PlaySource(*s);
}

ORVEL_REGISTER_COMPONENT(AudioPlayTunnel) {
    type.Field("tunnel", &AudioPlayTunnel::tunnel).Operation("OnTunnelChange", &AudioPlayTunnel::OnTunnelEnter);
}

}  // namespace Orvel::Core
