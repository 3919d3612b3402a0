/*
 * Reads the open state from the open lid's active flag and flips lids, pockets and sound when a
 * touch is released. The shared spawning code asks isOpen, so it follows the lid without being
 * told.
 */
#include "core/content/ItemSpawnerBox.h"

#include "core/content/ItemSpawnerFields.h"

namespace Orvel::Core {

bool ItemSpawnerBox::isOpen() const {
    SceneObject* lid = lidOpen.Get();
    return lid && lid->ActiveSelf();
}

void ItemSpawnerBox::OnTouchUp() {
    // Read once up front, because switching the lids below changes what isOpen answers.
    const bool open = isOpen();
    if (SceneObject* lid = lidClosed.Get()) lid->SetActive(open);
    if (SceneObject* lid = lidOpen.Get()) lid->SetActive(!open);
    ShowItems(!open);
    if (AudioSource* a = (open ? audioClose : audioOpen).Get()) a->Play();
}

ORVEL_REGISTER_COMPONENT(ItemSpawnerBox) {
    DescribeItemSpawner(type);
    type.Field("lidOpen", &ItemSpawnerBox::lidOpen)
        .Field("lidClosed", &ItemSpawnerBox::lidClosed)
        .Field("audioOpen", &ItemSpawnerBox::audioOpen)
        .Field("audioClose", &ItemSpawnerBox::audioClose);
}

}  // namespace Orvel::Core
