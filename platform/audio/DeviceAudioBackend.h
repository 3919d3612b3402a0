#pragma once
#include <memory>

#include "platform/audio/OpenAlBackend.h"

namespace Orvel {

// Sound through the system's default output device.
class DeviceAudioBackend final : public OpenAlBackend {
public:
    // Null when no device can be opened.
    static std::unique_ptr<DeviceAudioBackend> Open();
    const char* Name() const override { return "device"; }

private:
    DeviceAudioBackend() = default;
};

// The device if one opens; otherwise a warning and a silent backend that keeps voice state and
// time, so the app runs the same without sound hardware.
std::unique_ptr<IAudioBackend> OpenDeviceOrSilent();

}  // namespace Orvel
