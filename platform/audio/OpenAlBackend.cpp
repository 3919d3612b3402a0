/*
 * Mixes voices through an OpenAL context that a derived class opens with OpenContext. Calls look
 * the voice up, make this backend's context current and then change its AL source; an unknown
 * voice is ignored or reads as stopped at 0. SetClip attaches a buffer shared by all voices of the
 * same clip, and Play needs that clip. A start time set while stopped waits in the voice until
 * Play uses it. Close releases everything in the order AL requires.
 */
#include "platform/audio/OpenAlBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace Orvel {

OpenAlBackend::~OpenAlBackend() { Close(); }

bool OpenAlBackend::OpenContext(ALCdevice* device, const ALCint* attributes) {
    if (!device) return false;
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        Log::Warning("Audio: can't make a mixing context (ALC error ", alcGetError(device), ")");
        alcCloseDevice(device);
        return false;
    }
    // Set only once both exist, so a non-null context_ alone tells Close that there is a device to
    // close too.
    device_ = device;
    context_ = context;
    MakeCurrent();
    // Sounds are flat: at the listener, never attenuated by distance.
    alDistanceModel(AL_NONE);
    LoadFilterFunctions();
    return true;
}

void OpenAlBackend::LoadFilterFunctions() {
    efx_ = {};
    if (!alcIsExtensionPresent(device_, "ALC_EXT_EFX")) return;
    efx_.genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
    efx_.deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
    efx_.filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
    efx_.filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
    // All four functions or none: a partial set is cleared, so one Present() check covers each
    // filter call.
    if (!efx_.Present()) efx_ = {};
}

void OpenAlBackend::DeleteFilter(Voice& v) {
    if (!v.filter) return;
    // Detached first, so the source no longer refers to the filter when it is deleted.
    alSourcei(v.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
    if (efx_.deleteFilters) efx_.deleteFilters(1, &v.filter);
    v.filter = 0;
}

void OpenAlBackend::MakeCurrent() const {
    if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void OpenAlBackend::Close() {
    // Makes a second call, or one after a failed open, do nothing.
    if (!context_) return;
    MakeCurrent();
    for (Voice& v : voices_)
        if (v.alive) {
            alSourceStop(v.source);
            DeleteFilter(v);
            alDeleteSources(1, &v.source);
        }
    voices_.Clear();
    // Only after the sources are gone: AL refuses to delete a buffer that is still attached to
    // one.
    for (auto& [serial, b] : buffers_) alDeleteBuffers(1, &b.buffer);
    buffers_.clear();
    // A context must not be current when it is destroyed, and the device can close only after its
    // contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
    context_ = nullptr;
    device_ = nullptr;
}

VoiceId OpenAlBackend::CreateVoice(std::string_view) {
    if (!context_) return 0;
    MakeCurrent();
    ALuint source = 0;
    // Clears any older error, so the check below reports on alGenSources alone.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: no more voices can be made");
        return 0;
    }
    // Positions count from the listener, so zero is centred wherever the listener is; SetPan
    // relies on this too.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    return voices_.Add(Voice{true, source, 0, nullptr, 0});
}

void OpenAlBackend::DestroyVoice(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    MakeCurrent();
    alSourceStop(v->source);
    DeleteFilter(*v);
    alDeleteSources(1, &v->source);
    voices_.Remove(voice);
}

// Gives the clip's AL buffer, uploading it on first use, or 0 when the upload fails. A failure is
// not cached, so the next SetClip tries again.
ALuint OpenAlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip->Serial());
    if (it != buffers_.end()) return it->second.buffer;
    // Runs only before a new upload, which is when the map would grow; until then buffers of
    // dropped clips stay in memory.
    ReleaseUnusedBuffers();
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto& samples = clip->Samples();
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
                 clip->SampleRate());
    if (ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::Error("Audio: can't upload clip '", clip->Name(), "' (AL error ", error, ")");
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // The map holds the clip weakly, so caching a buffer doesn't keep its samples alive.
    buffers_.emplace(clip->Serial(), Buffer{buffer, clip});
    return buffer;
}

void OpenAlBackend::ReleaseUnusedBuffers() {
    // A clip that nobody holds any more is not attached to any voice (voices hold theirs).
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlBackend::SetClip(VoiceId voice, const std::shared_ptr<const AudioClip>& clip) {
    Voice* v = Find(voice);
    if (!v) return;
    MakeCurrent();
    // AL rejects a buffer change on a playing or paused source, so it is stopped first. With a
    // null or empty clip, or a failed upload, the voice is left without a clip and Play ignores
    // it.
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, 0);
    v->clip = nullptr;
    v->startTime = 0;
    if (!clip || clip->Frames() == 0) return;
    ALuint buffer = BufferFor(clip);
    if (!buffer) return;
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    v->clip = clip;
}

void OpenAlBackend::SetVolume(VoiceId voice, float volume) {
    Voice* v = Find(voice);
    if (!v) return;
    MakeCurrent();
    alSourcef(v->source, AL_GAIN, std::max(0.0f, volume));
}

void OpenAlBackend::SetPitch(VoiceId voice, float pitch) {
    Voice* v = Find(voice);
    if (!v) return;
    MakeCurrent();
    // The mixer takes only positive pitches.
    alSourcef(v->source, AL_PITCH, std::max(pitch, 0.001f));
}

void OpenAlBackend::SetLoop(VoiceId voice, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    MakeCurrent();
    alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::Play(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || !v->clip) return;
    MakeCurrent();
    // Also restarts a playing or paused source, which alSourcePlay alone would not do for a paused
    // one. The offset must follow the rewind, which would reset it.
    alSourceRewind(v->source);
    if (v->startTime > 0) alSourcef(v->source, AL_SEC_OFFSET, v->startTime);
    // Used once: the next Play starts at 0 unless SetTime is called again while stopped.
    v->startTime = 0;
    alSourcePlay(v->source);
}

void OpenAlBackend::Pause(VoiceId voice) {
    if (GetState(voice) != VoiceState::Playing) return;
    // Playing means that GetState found the voice and made the context current, so neither is
    // checked again; Resume relies on the same.
    alSourcePause(Find(voice)->source);
}

void OpenAlBackend::Resume(VoiceId voice) {
    if (GetState(voice) != VoiceState::Paused) return;
    alSourcePlay(Find(voice)->source);
}

void OpenAlBackend::Stop(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    MakeCurrent();
    alSourceStop(v->source);
    v->startTime = 0;
}

void OpenAlBackend::SetTime(VoiceId voice, float seconds) {
    Voice* v = Find(voice);
    if (!v || !v->clip) return;
    // For a clip of 2 seconds, 5 becomes 2 and -1 becomes 0.
    float t = std::clamp(seconds, 0.0f, v->clip->Length());
    if (GetState(voice) == VoiceState::Stopped) {
        // Kept in the voice rather than set on the source, because Play rewinds the source and
        // would lose it.
        v->startTime = t;
        return;
    }
    alSourcef(v->source, AL_SEC_OFFSET, t);
}

float OpenAlBackend::GetTime(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v) return 0;
    if (GetState(voice) == VoiceState::Stopped) return v->startTime;
    ALfloat seconds = 0;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

VoiceState OpenAlBackend::GetState(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v) return VoiceState::Stopped;
    MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    // Covers a source that never played (AL_INITIAL) as well as one that was stopped or reached
    // its end.
    return VoiceState::Stopped;
}

// Makes the voice's filter on the first gain below 1 and reuses it afterwards. A gain of 1 or more
// detaches it, and without EFX the call changes nothing but the one-time warning.
void OpenAlBackend::SetLowPass(VoiceId voice, float gainHF) {
    Voice* v = Find(voice);
    if (!v) return;
    MakeCurrent();
    const float gain = std::clamp(gainHF, 0.0f, 1.0f);
    if (!efx_.Present()) {
        if (gain < 1 && !warnedNoFilter_) {
            warnedNoFilter_ = true;
            Log::Warning("Audio: the mixer has no low-pass filter (ALC_EXT_EFX is missing); sounds play unfiltered");
        }
        return;
    }
    if (gain >= 1) {
        // Kept for the next change, only detached: no filter costs the mixer nothing.
        if (v->filter) alSourcei(v->source, AL_DIRECT_FILTER, AL_FILTER_NULL);
        return;
    }
    if (!v->filter) {
        alGetError();
        efx_.genFilters(1, &v->filter);
        if (alGetError() != AL_NO_ERROR) {
            // Left at 0, so the voice plays on as it was and the next call tries to make the
            // filter again.
            v->filter = 0;
            return;
        }
        efx_.filteri(v->filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        efx_.filterf(v->filter, AL_LOWPASS_GAIN, 1.0f);
    }
    efx_.filterf(v->filter, AL_LOWPASS_GAINHF, gain);
    // A source takes a copy of the filter's settings when it is attached, so attach after each change.
    alSourcei(v->source, AL_DIRECT_FILTER, static_cast<ALint>(v->filter));
}

void OpenAlBackend::SetPan(VoiceId voice, float pan) {
    Voice* v = Find(voice);
    if (!v) return;
    MakeCurrent();
    // A direction on the listener's horizontal circle: the mixer pans a mono voice by its angle.
    const float x = std::clamp(pan, -1.0f, 1.0f);
    // The point is always at distance 1: pan 0 gives (0, 0, -1), straight ahead, and pan 0.6 gives
    // (0.6, 0, -0.8). Clamping keeps the square root's argument from going negative.
    alSource3f(v->source, AL_POSITION, x, 0, -std::sqrt(1 - x * x));
}

void OpenAlBackend::SetMasterVolume(float volume) {
    if (!context_) return;
    MakeCurrent();
    // The listener's gain scales the whole context, so the voices' own gains stay untouched.
    alListenerf(AL_GAIN, std::max(0.0f, volume));
}

}  // namespace Orvel
