/*
 * Compares in each late update whether a figure is within the collider with whether the source is
 * sounding, and acts only when the two differ. OnCreate finds both components on this object;
 * without either of them the update does nothing.
 */
#include "game/audio/AudioCharacterInBounds.h"

#include "core/audio/SourcePlayback.h"
#include "core/characters/Character.h"
#include "core/characters/CharacterManager.h"
#include "core/input/InputManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace Orvel::Game {

void AudioCharacterInBounds::OnCreate() {
    collider_ = GetObject().GetComponent<Collider>();
    audio_ = GetObject().GetComponent<AudioSource>();
}

void AudioCharacterInBounds::OnLateUpdate() {
    AudioSource* s = audio_.Get();
    Collider* area = collider_.Get();
    if (!s || !area) return;
    if (!Core::InputManager::TouchHold()) return;
    if (requireHit && !Core::InputManager::IsObjectHit(&GetObject())) return;
    const bool inside = Core::CharacterManager::GetCharacterInBounds(area->GetBounds()) != nullptr;
    const bool playing = s->IsPlaying();
    // When both agree there is nothing to do, so a playing sound is not restarted while the figure
    // stays inside.
    if (inside == playing) return;
    if (inside) {
        Core::PlaySource(*s);
        aliveTime_ = 0;
        return;
    }
    // With extraAliveTime 0.15 and frames of 0.1 s, two frames outside raise the time to 0.1 and
    // 0.2, and the third pauses.
    if (aliveTime_ >= extraAliveTime) s->Pause();
    else aliveTime_ += Time::DeltaTime();
}

void AudioCharacterInBounds::OnDisable() {
    if (AudioSource* s = audio_.Get()) s->Pause();
}

ORVEL_REGISTER_COMPONENT(AudioCharacterInBounds) {
    type.Field("extraAliveTime", &AudioCharacterInBounds::extraAliveTime)
        .Range(NumberRange::From(0, 3600))
        .Field("requireHit", &AudioCharacterInBounds::requireHit);
}

}  // namespace Orvel::Game
