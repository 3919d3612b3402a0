/*
 * Chooses whole display or window: an explicit size means a window and is not remembered, then
 * come the command-line switches, which are stored, then the stored choice, then installedCopy.
 */
#include "app/WindowMode.h"

#include "shell/settings/FullscreenSetting.h"

namespace Orvel::App {

bool ChooseFullscreen(const Options& options, bool installedCopy) {
    if (options.windowWidth > 0) return false;
    if (options.fullscreen || options.windowed) {
        FullscreenSetting::Remember(options.fullscreen);
        return options.fullscreen;
    }
    if (const auto stored = FullscreenSetting::Stored()) return *stored;
    return installedCopy;
}

}  // namespace Orvel::App
