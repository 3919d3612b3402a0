/*
 * Keeps the backend, the master volume and the list of delayed starts, and moves them on once a
 * frame from a frame-end hook. The hook adds the real frame time to the clock, starts the sources
 * that have come due, drops emptied entries and then advances the backend.
 */
#include "platform/audio/AudioEngine.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"

namespace Orvel {
AudioEngine::AudioEngine(World& world) : world_(world), backend_(std::make_unique<RecordingAudioBackend>()) {
    pending_.reserve(16);
    hook_ = world_.AddHook(FrameStage::FrameEnd, 0, [this](float) { OnFrameEnd(); });
}

// The hook's lambda holds `this`, so it must not outlive the engine.
AudioEngine::~AudioEngine() { world_.RemoveHook(hook_); }

void AudioEngine::UseBackend(std::unique_ptr<IAudioBackend> backend) {
    if (!backend) return;
    backend_ = std::move(backend);
    // Makes the voice ids held by sources stale, so none is used on the new backend.
    ++generation_;
    backend_->SetMasterVolume(masterVolume_);
}

void AudioEngine::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetMasterVolume(masterVolume_);
}

void AudioEngine::ScheduleStart(AudioSource& source, double delay) {
    CancelStart(source);
    pending_.push_back(PendingStart{Ref<AudioSource>(&source), clock_ + delay});
}

void AudioEngine::CancelStart(const AudioSource& source) {
    // Entries are only emptied here; the frame end drops them, so a cancel during its walk is safe.
    for (PendingStart& p : pending_)
        if (p.source.Get() == &source) p.source = nullptr;
}

void AudioEngine::OnFrameEnd() {
    const float dt = world_.GetTime().unscaledDeltaTime;
    clock_ += dt;
    // Walked by index: a start may add entries.
    for (size_t i = 0; i < pending_.size(); ++i) {
        // The slack absorbs rounding in the summed frame times, so a start is not put off a frame
        // by a tiny shortfall.
        if (pending_[i].due > clock_ + 1e-9) continue;
        // Copied out and emptied before the start: added entries may move the vector, and an entry
        // left filled would start again next frame.
        Ref<AudioSource> source = pending_[i].source;
        pending_[i].source = nullptr;
        if (AudioSource* s = source.Get()) s->StartScheduled();
    }
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const PendingStart& p) { return !p.source; }),
                   pending_.end());
    backend_->Advance(dt);
}

namespace Audio {

float MasterVolume() {
    World* world = World::Current();
    return world ? world->GetModule<AudioEngine>().MasterVolume() : 1.0f;
}

void SetMasterVolume(float volume) {
    if (World* world = World::Current()) world->GetModule<AudioEngine>().SetMasterVolume(volume);
}

}  // namespace Audio
}  // namespace Orvel
