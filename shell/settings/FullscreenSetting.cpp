/*
 * Reads and writes the fullscreen choice as 0 or 1 in the main settings and treats other values as
 * not set.
 */
#include "shell/settings/FullscreenSetting.h"

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

using namespace Orvel;

std::optional<bool> FullscreenSetting::Stored() {
    const Settings& settings = Settings::Main();
    if (!settings.HasKey(kSettingKey)) return std::nullopt;
    // The fallback lies outside the accepted pair, so it can never pass for a choice.
    const int value = settings.GetInt(kSettingKey, -1);
    if (value == 0 || value == 1) return value == 1;
    Log::Warning("The setting '", kSettingKey, "' should be 0 or 1; the window is chosen as if it were not set");
    return std::nullopt;
}

void FullscreenSetting::Remember(bool fullscreen) {
    Settings& settings = Settings::Main();
    // A value that is already stored is not written again.
    if (settings.HasKey(kSettingKey) && settings.GetInt(kSettingKey, -1) == (fullscreen ? 1 : 0)) return;
    settings.SetInt(kSettingKey, fullscreen ? 1 : 0);
}
