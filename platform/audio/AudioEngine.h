#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/scene/Ref.h"
#include "platform/world/World.h"

namespace Orvel {

class AudioSource;
class AudioRecord;

// The world's audio: one backend that every AudioSource plays through, the master volume, the
// mixer clock and the sources waiting for a delayed start. Made on first use with
// world.GetModule<AudioEngine>(); at the end of each frame the backend is given the frame's real time.
// It starts with the recording backend, so a world made without set-up (every test) needs no
// sound hardware; the app gives it its output with UseBackend before the first frame.
class AudioEngine final : public WorldModule {
public:
    explicit AudioEngine(World& world);
    ~AudioEngine() override;

    IAudioBackend& Backend() { return *backend_; }
    template <class B>
    B* BackendAs() {
        return dynamic_cast<B*>(backend_.get());
    }
    // Sources make new voices on the new backend the next time they are used; what was playing stops.
    void UseBackend(std::unique_ptr<IAudioBackend> backend);
    // Changes with every UseBackend, so sources can tell their voice is from an old backend.
    uint32_t BackendGeneration() const { return generation_; }

    // The record of plays, stops and loop changes when the backend keeps one, else null.
    AudioRecord* Record() { return backend_->Record(); }

    float MasterVolume() const { return masterVolume_; }
    // Scales every source; 0 silences everything. Clamped to [0, 1].
    void SetMasterVolume(float volume);

    // Real seconds the mix has run.
    double Clock() const { return clock_; }

private:
    friend class AudioSource;
    struct PendingStart {
        Ref<AudioSource> source;
        double due = 0;
    };

    void ScheduleStart(AudioSource& source, double delay);
    void CancelStart(const AudioSource& source);
    void OnFrameEnd();

    World& world_;
    World::HookId hook_ = 0;
    std::unique_ptr<IAudioBackend> backend_;
    uint32_t generation_ = 1;
    float masterVolume_ = 1;
    double clock_ = 0;
    std::vector<PendingStart> pending_;
};

// The master volume of the current world.
namespace Audio {
float MasterVolume();
void SetMasterVolume(float volume);
}  // namespace Audio

}  // namespace Orvel
