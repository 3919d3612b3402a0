/*
 * Play hands the clip at clipIndex_ to the shared AudioPlayer and moves the index on, while
 * AudioPlayStepInput turns a touch-down into a Play on the step found or set at creation.
 */
#include "core/audio/AudioPlayStep.h"

#include "core/audio/AudioPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipField.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void AudioPlayStep::Play() {
    if (clips.empty()) {
        if (!warnedEmpty_) Log::Warning("AudioPlayStep on '", GetObject().Name(), "' has no clips to play");
        warnedEmpty_ = true;
        return;
    }
    // The list may have been shortened since the last step.
    if (clipIndex_ < 0 || clipIndex_ >= static_cast<int>(clips.size())) clipIndex_ = 0;
    AudioPlayer::Play(clips[static_cast<size_t>(clipIndex_)], 0, 1, 1);
    // Wraps at the end: with three clips the index runs 0, 1, 2, 0. An empty entry in the list
    // still takes its turn, as a silent step.
    clipIndex_ = (clipIndex_ + 1) % static_cast<int>(clips.size());
}

void AudioPlayStepInput::OnCreate() {
    if (!audioPlayStep) audioPlayStep = GetObject().GetComponent<AudioPlayStep>();
}

void AudioPlayStepInput::OnTouchDown() {
    if (AudioPlayStep* step = audioPlayStep.Get()) step->Play();
}

ORVEL_REGISTER_COMPONENT(AudioPlayStep) {
    type.Field("clips", &AudioPlayStep::clips).Operation("Play", &AudioPlayStep::Play);
}

ORVEL_REGISTER_COMPONENT(AudioPlayStepInput) { type.Field("audioPlayStep", &AudioPlayStepInput::audioPlayStep); }

}  // namespace Orvel::Core
