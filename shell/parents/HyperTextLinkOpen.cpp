/*
 * Listens for link taps through the world's UiSystem from creation to destruction and opens the
 * address mapped to the tapped id. The number of the registration is kept so that OnDestroy can
 * take the same one out again.
 */
#include "shell/parents/HyperTextLinkOpen.h"

#include "core/foundation/DataMappingField.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/links/LinkOpener.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiSystem.h"

using namespace Orvel;

void HyperTextLinkOpen::OnCreate() {
    World* world = GetObject().GetWorld();
    if (!world) return;
    // Captured as a Ref instead of a bare this, so that a tap arriving after the component is gone
    // finds nothing to call.
    Ref<HyperTextLinkOpen> self(this);
    listener_ = UiSystem::Of(*world).AddLinkListener([self](TextLabel&, const std::string& id) {
        if (HyperTextLinkOpen* opener = self.Get()) opener->OnOpenLink(id);
    });
}

void HyperTextLinkOpen::OnDestroy() {
    if (World* world = GetObject().GetWorld(); world && listener_) UiSystem::Of(*world).RemoveLinkListener(listener_);
    listener_ = 0;
}

void HyperTextLinkOpen::OnOpenLink(const std::string& id) {
    World* world = GetObject().GetWorld();
    if (!world) return;
    // The first match wins, so a later mapping with the same key has no effect.
    for (const LinkNameMapping& m : mappings)
        if (m.key == id) {
            Links::Of(*world).Open(m.data);
            return;
        }
}

ORVEL_REGISTER_COMPONENT(HyperTextLinkOpen) { type.Field("mappings", &HyperTextLinkOpen::mappings); }
