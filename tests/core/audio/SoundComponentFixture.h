#pragma once
// A world for the sound components: a camera on the reference screen, the input manager and
// scripted touches (from the input tests' fixture), sources with short test tones, and the
// audio record to ask what played.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/input/SelectableContent.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/audio/AudioSource.h"
#include "tests/core/input/InputFixture.h"
#include "tests/platform/audio/AudioTestClips.h"

namespace Orvel::Core::testing {

class SoundTest : public InputTest {
protected:
    // A test tone of this name, made once per test (the same name is the same clip).
    std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds = 1.0f) {
        auto& clip = clips_[name];
        if (!clip) clip = Orvel::Testing::SineClip(name, 440, seconds);
        return clip;
    }
    // A touchable object (a 1 x 1 box) with a source playing the named clip.
    SceneObject& Toy(const std::string& name, Vec3 at = {}, const std::string& clip = "", bool loop = false) {
        SceneObject& object = Box(name, at);
        auto& source = object.AddComponent<AudioSource>();
        if (!clip.empty()) source.SetClip(Clip(clip));
        source.SetLoop(loop);
        return object;
    }
    static AudioSource& SourceOf(SceneObject& object) { return *object.GetComponent<AudioSource>(); }

    AudioRecord& Record() { return *world.GetModule<AudioEngine>().Record(); }
    std::vector<std::string> Played() const {
        return const_cast<SoundTest*>(this)->Record().PlayedClips();
    }
    int Count(AudioEventKind kind, const std::string& clip = "") { return Record().Count(kind, clip); }

    // A touch on a world point and its release, a frame each.
    void Tap(Vec2 at) {
        Down(at);
        Up();
    }

private:
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

using Names = std::vector<std::string>;
using Kind = AudioEventKind;

}  // namespace Orvel::Core::testing
