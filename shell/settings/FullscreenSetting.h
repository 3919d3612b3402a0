#pragma once
// Whether the game covers the whole screen, remembered in the settings ("fullscreen": 1 or 0) so a
// parent chooses once. No value: the program decides (an installed copy starts fullscreen).
#include <optional>

class FullscreenSetting {
public:
    static constexpr const char* kSettingKey = "fullscreen";

    // The remembered choice, or none when there is none (or it is not 0 or 1).
    static std::optional<bool> Stored();
    static void Remember(bool fullscreen);
};
