/*
 * Maps selection changes to two sources. The link made in OnCreate calls OnSelectChange until
 * OnDestroy unbinds it; a selection starts the selected source, and the two flags decide what a
 * deselection does.
 */
#include "core/audio/AudioPlaySelectable.h"

#include "core/audio/SourcePlayback.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void AudioPlaySelectable::OnCreate() {
    if (!content) content = GetObject().GetComponent<SelectableContent>();
    link_.Bind(content.Get(), *this, &AudioPlaySelectable::OnSelectChange);
}

void AudioPlaySelectable::OnDestroy() { link_.Unbind(); }

void AudioPlaySelectable::OnSelectChange(bool isSelected) {
    AudioSource* selected = audioSelected.Get();
    if (isSelected && selected) {
        PlaySource(*selected);
        return;
    }
    // The order sets the priority: stopping wins when both flags are set, and with either flag on,
    // the deselected source is not played, even if there is no selected source to stop or pause.
    if (stopOnDeselect) {
        if (selected) selected->Stop();
    } else if (pauseOnDeselect) {
        if (selected) selected->Pause();
    } else if (AudioSource* deselected = audioDeselected.Get()) {
        PlaySource(*deselected);
    }
}

ORVEL_REGISTER_COMPONENT(AudioPlaySelectable) {
    type.Field("content", &AudioPlaySelectable::content)
        .Field("audioSelected", &AudioPlaySelectable::audioSelected)
        .Field("audioDeselected", &AudioPlaySelectable::audioDeselected)
        .Field("stopOnDeselect", &AudioPlaySelectable::stopOnDeselect)
        .Field("pauseOnDeselect", &AudioPlaySelectable::pauseOnDeselect);
}

}  // namespace Orvel::Core
