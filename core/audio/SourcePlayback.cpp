/*
 * Pans a source by its object's place on the screen, then resumes, delays or starts it.
 */
#include "core/audio/SourcePlayback.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Orvel::Core {

float ScreenPan(Vec3 worldPoint) {
    const Camera* camera = Camera::Main();
    if (!camera) return 0;
    const float x = camera->WorldToViewportPoint(worldPoint).x;
    if (!std::isfinite(x)) return 0;
    // Viewport x runs from 0 to 1 across the view: 0.75 becomes 0.5 and then a pan of 0.15, while
    // a point beyond either edge stops at 0.3 to that side.
    return std::clamp(x * 2 - 1, -1.0f, 1.0f) * kMaxScreenPan;
}

void PlaySource(AudioSource& source, float delay) {
    source.SetPan(ScreenPan(source.GetTransform().Position()));
    if (source.IsPaused() && !(delay > 0)) {
        source.UnPause();
        return;
    }
    if (delay > 0) source.PlayDelayed(delay);
    else source.Play();
}

AudioSource* OwnSourceUnlessSet(const Component& owner, AudioSource* set) {
    return set ? set : owner.GetObject().GetComponent<AudioSource>();
}

}  // namespace Orvel::Core
