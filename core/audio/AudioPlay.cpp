/*
 * Turns selections or touches into plays and stops of the object's own source. `useSelectable`
 * picks the path: selection changes arrive through the link bound in OnCreate and undone in
 * OnDestroy, while touches count only when the flag is off. Play advances the clip and pitch
 * lists, restores the loop flag and hands the source to PlaySource.
 */
#include "core/audio/AudioPlay.h"

#include "core/audio/SourcePlayback.h"
#include "core/input/SelectableContent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipField.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void AudioPlay::OnCreate() {
    audioSource_ = GetObject().GetComponent<AudioSource>();
    // Remembered because Stop may clear the flag on the source; Play puts it back from here.
    if (AudioSource* s = audioSource_.Get()) loop_ = s->Loop();
    if (useSelectable && !content) content = GetObject().GetComponent<SelectableContent>();
    if (useSelectable) link_.Bind(content.Get(), *this, &AudioPlay::OnSelectChange);
}

void AudioPlay::OnDestroy() { link_.Unbind(); }

void AudioPlay::OnSelectChange(bool isSelected) {
    // Deselecting leaves the sound alone; with `toggle` it is the next selection that stops it.
    if (!isSelected) return;
    if (toggle) Toggle();
    else Play();
}

void AudioPlay::OnTouchDown() {
    if (!useSelectable) Toggle();
}

void AudioPlay::Toggle() {
    if (IsPlaying()) Stop();
    else Play();
}

bool AudioPlay::IsPlaying() const {
    AudioSource* s = audioSource_.Get();
    return s && s->IsPlaying();
}

void AudioPlay::Play() {
    AudioSource* s = audioSource_.Get();
    if (!s) return;
    // A sound paused by Stop goes on where it was, whatever clip comes next.
    if (!(pauseOnStop && s->IsPaused())) {
        if (!clips.empty()) {
            // The index starts at -1, so the first play takes clip 0; three clips go 0, 1, 2, 0.
            clipIndex_ = (clipIndex_ + 1) % static_cast<int>(clips.size());
            if (s->Clip() != clips[static_cast<size_t>(clipIndex_)]) s->SetClip(clips[static_cast<size_t>(clipIndex_)]);
        }
        if (!s->Clip()) {
            // No clip in the list and none on the source: nothing to play, said once.
            if (!warnedSilent_) Log::Warning("AudioPlay on '", GetObject().Name(), "' has no clip to play");
            warnedSilent_ = true;
            // Leaving here keeps the pitch index where it was, so a silent play uses up no pitch.
            return;
        }
        if (!pitches.empty()) {
            // Pitches turn on their own index: two clips with three pitches pair up differently
            // for six plays before the order repeats.
            pitchIndex_ = (pitchIndex_ + 1) % static_cast<int>(pitches.size());
            s->SetPitch(pitches[static_cast<size_t>(pitchIndex_)]);
        }
    }
    s->SetLoop(loop_);
    PlaySource(*s);
}

void AudioPlay::Stop() {
    AudioSource* s = audioSource_.Get();
    if (!s) return;
    // Pausing comes before the loop case, so a looping sound with `pauseOnStop` halts at once and
    // does not finish its pass.
    if (pauseOnStop) s->Pause();
    else if (loop_) s->SetLoop(false);  // the pass under way finishes
    else s->Stop();
}

ORVEL_REGISTER_COMPONENT(AudioPlay) {
    type.Field("useSelectable", &AudioPlay::useSelectable)
        .Field("toggle", &AudioPlay::toggle)
        .Field("content", &AudioPlay::content)
        .Field("clips", &AudioPlay::clips)
        .Field("pitches", &AudioPlay::pitches)
        .Range(NumberRange::Above(0, 4))
        .Field("pauseOnStop", &AudioPlay::pauseOnStop)
        .Operation("Play", &AudioPlay::Play)
        .Operation("Stop", &AudioPlay::Stop)
        .Operation("Toggle", &AudioPlay::Toggle);
}

}  // namespace Orvel::Core
