#pragma once
#include <memory>

#include "platform/audio/OpenAlBackend.h"

namespace Orvel {

// Sound through the system's default output device.
class DeviceAudioBackend final : public OpenAlBackend {
public:
    // Null when no device can be opened; the sound libraries print nothing meanwhile.
    static std::unique_ptr<DeviceAudioBackend> Open();
    const char* Name() const override { return "device"; }

private:
    DeviceAudioBackend() = default;
};

// The device if one opens; otherwise one warning and a silent backend that keeps voice state and
// time, so the app runs the same without sound hardware.
std::unique_ptr<IAudioBackend> OpenDeviceOrSilent();

// What the app plays through: the device (or silence when none opens), or silence when muted.
// Neither keeps a record of plays, so a long session holds no growing list.
std::unique_ptr<IAudioBackend> OpenSoundOutput(bool mute);

}  // namespace Orvel
