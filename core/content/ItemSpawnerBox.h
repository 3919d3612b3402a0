#pragma once
#include "core/content/ItemSpawner.h"
#include "core/input/IInputTarget.h"

namespace Orvel::Core {

// A spawner with a lid: open while the open lid is shown. A tap opens or closes it; closed, its
// pockets are hidden and nothing new pops up.
class ItemSpawnerBox : public ItemSpawner, public IInputTarget {
public:
    Ref<SceneObject> lidOpen;
    Ref<SceneObject> lidClosed;
    Ref<AudioSource> audioOpen;
    Ref<AudioSource> audioClose;

    bool isOpen() const override;

    void OnTouchDown() override {}
    void OnTouchUp() override;
};

}  // namespace Orvel::Core
