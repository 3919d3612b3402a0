#pragma once
// How the sound components play a source: panned gently by where its object is on the screen,
// resuming a paused source where it was, after a delay when one is given.
#include "platform/math/Vec3.h"

namespace Orvel {
class AudioSource;
class Component;
}  // namespace Orvel

namespace Orvel::Core {

// A sound at a side of the screen is heard at most this far towards that side (1 is all the way).
constexpr float kMaxScreenPan = 0.3f;

// The pan of a sound at this world point: its place across the main camera's view, scaled to
// kMaxScreenPan; centred without a camera.
float ScreenPan(Vec3 worldPoint);

// Pans the source by its object's place on the screen and plays it: a paused source resumes, any
// other starts from its start (after `delay` seconds when delay > 0).
void PlaySource(AudioSource& source, float delay = 0);

// The source set in the scene, else the one on the component's own object (null when neither).
AudioSource* OwnSourceUnlessSet(const Component& owner, AudioSource* set);

}  // namespace Orvel::Core
