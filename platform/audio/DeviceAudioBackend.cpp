/*
 * Chooses where sound goes: the system's default output device when it opens, else a backend that
 * only tracks voice state and time.
 */
#include "platform/audio/DeviceAudioBackend.h"

#include "platform/audio/QuietAudioLibraries.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/log/Log.h"

namespace Orvel {

std::unique_ptr<DeviceAudioBackend> DeviceAudioBackend::Open() {
    QuietOpenAlLog();
    // Opening the device and making its context both reach ALSA when OpenAL Soft drives it.
    QuietAlsaErrors quiet;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    std::unique_ptr<DeviceAudioBackend> backend(new DeviceAudioBackend());
    // A failed OpenContext has already closed the device, so nothing is left to release here.
    if (!backend->OpenContext(device, nullptr)) return nullptr;
    return backend;
}

std::unique_ptr<IAudioBackend> OpenDeviceOrSilent() {
    if (auto device = DeviceAudioBackend::Open()) return device;
    Log::Warning("Audio: no output device could be opened; sounds are silent");
    return std::make_unique<RecordingAudioBackend>(false);
}

std::unique_ptr<IAudioBackend> OpenSoundOutput(bool mute) {
    if (mute) return std::make_unique<RecordingAudioBackend>(false);
    return OpenDeviceOrSilent();
}

}  // namespace Orvel
