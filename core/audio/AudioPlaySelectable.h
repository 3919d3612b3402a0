#pragma once
// Sounds of a selectable content: one source played on selection; on deselection that one is
// stopped (stopOnDeselect), paused (pauseOnDeselect, so the next selection resumes it), or
// another source is played.
#include "core/audio/SelectChangeLink.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

class AudioPlaySelectable : public Component {
public:
    Ref<SelectableContent> content;  // its own when empty
    Ref<AudioSource> audioSelected;
    Ref<AudioSource> audioDeselected;
    bool stopOnDeselect = false;
    bool pauseOnDeselect = false;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnSelectChange(bool isSelected);

    SelectChangeLink link_;
};

}  // namespace Orvel::Core
