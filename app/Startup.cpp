#include "app/Startup.h"

#include <cstdlib>
#include <filesystem>

#include "app/StartupScenes.h"
#include "core/foundation/AnalyticsDisable.h"
#include "platform/log/Log.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/DeviceAudioBackend.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/SceneFile.h"
#include "platform/settings/Settings.h"

#ifndef ORVEL_DEFAULT_CONTENT_DIR
#define ORVEL_DEFAULT_CONTENT_DIR "content"
#endif

namespace Orvel::App {

std::string ContentFolder(const Options& options) {
    if (!options.contentDir.empty()) return options.contentDir;
    if (const char* env = std::getenv("ORVEL_CONTENT_DIR"); env && *env) return env;
    return ORVEL_DEFAULT_CONTENT_DIR;
}

void PrepareWorld(World& world, const Options& options) {
    if (!options.settingsPath.empty()) Settings::UseFile(options.settingsPath);
    // The sound output opens now rather than at the first sound, inside a frame.
    world.GetModule<AudioEngine>().UseBackend(OpenSoundOutput(options.mute));

    Core::AnalyticsDisable::Disable();

    const std::string content = ContentFolder(options);
    world.GetModule<AssetCatalogue>().SetContentRoot(content);
    // The start-up scene is build index 0, as the first scene the program opens.
    const std::filesystem::path scenes = std::filesystem::path(content) / "scenes";
    const std::filesystem::path startup = scenes / (std::string(kStartupScene) + ".json");
    if (std::filesystem::is_regular_file(startup)) RegisterSceneFile(world, kStartupScene, startup.string());
    else Log::Error("No start-up scene: ", startup.string());
    if (std::filesystem::is_directory(scenes)) RegisterSceneFolder(world, scenes.string());
}

}  // namespace Orvel::App
