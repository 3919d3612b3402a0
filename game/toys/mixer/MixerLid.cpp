/*
 * Keeps the lid's state apart from its motion: isOpen_ changes as soon as Open or Close acts,
 * while isOpening_ is true only during the swing. Taps, the mixer and the registered operations
 * all go through Open and Close, which share one tween handle.
 */
#include "game/toys/mixer/MixerLid.h"

#include "core/audio/AudioPlayer.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/world/World.h"

namespace Orvel::Game {

void MixerLid::OnCreate() {
    if (!transform) transform.Reset(&GetTransform());
}

void MixerLid::OnTouchDown() {
    // A tap during the swing is ignored; a direct call of Close still cuts it short.
    if (isOpening_) return;
    if (isOpen_) Close();
    else Open();
}

void MixerLid::Open() {
    if (isOpen_ || isLocked_) return;
    Transform* turned = transform.Get();
    if (!turned) return;
    // Set before the swing ends, because Mixer would take a lid that still counts as closed as the
    // signal to start.
    isOpen_ = true;
    isOpening_ = true;
    auto& tweens = GetObject().GetWorld()->GetModule<TweenManager>();
    tweens.Kill(opening_);
    // The callback holds a Ref, so a lid destroyed during the swing is found missing instead of
    // being written to.
    opening_ = tweens.RotateLocal(*turned, openAngle, openDuration)
                   .Ease(openEaseType)
                   .OnComplete([self = Ref<MixerLid>(this)] {
                       if (MixerLid* lid = self.Get()) lid->isOpening_ = false;
                   });
    Core::AudioPlayer::Play(audioOpen);
}

void MixerLid::Close() {
    if (!isOpen_) return;
    // The swing has to end before the rotation is set, or the running tween would turn the lid
    // open again.
    GetObject().GetWorld()->GetModule<TweenManager>().Kill(opening_);
    if (Transform* turned = transform.Get()) turned->SetLocalRotation(0);
    Core::AudioPlayer::Play(audioClose);
    isOpen_ = false;
    // Cleared here without relying on the ended tween's callback; left true, it would make
    // OnTouchDown ignore taps.
    isOpening_ = false;
}

ORVEL_REGISTER_COMPONENT(MixerLid) {
    type.Field("openDuration", &MixerLid::openDuration)
        .Range(NumberRange::From(0, 60))
        .Field("openAngle", &MixerLid::openAngle)
        .Range(NumberRange::From(-360, 360))
        .Field("openEaseType", &MixerLid::openEaseType)
        .Field("audioOpen", &MixerLid::audioOpen)
        .Field("audioClose", &MixerLid::audioClose)
        .Field("transform", &MixerLid::transform)
        .Field("isLocked", &MixerLid::isLocked, &MixerLid::SetIsLocked);
    type.Operation("Open", &MixerLid::Open).Operation("Close", &MixerLid::Close);
}

}  // namespace Orvel::Game
