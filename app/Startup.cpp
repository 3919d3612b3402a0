#include "app/Startup.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/StartupScenes.h"
#include "core/foundation/AnalyticsDisable.h"
#include "core/foundation/IntroState.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/DeviceAudioBackend.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/SceneFile.h"
#include "platform/localisation/Localisation.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "shell/settings/SoundOnOff.h"

#ifndef ORVEL_DEFAULT_CONTENT_DIR
#define ORVEL_DEFAULT_CONTENT_DIR "content"
#endif

namespace Orvel::App {

namespace fs = std::filesystem;

namespace {

std::string ProblemWith(const fs::path& folder) {
    std::error_code ec;
    if (!fs::exists(folder, ec)) return "does not exist";
    if (!fs::is_directory(folder, ec)) return "is not a folder";
    return {};
}

// share/orvel/content beside the bin/ folder the running program is in, when there is one.
fs::path InstalledContent() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return exe.parent_path().parent_path() / "share" / "orvel" / "content";
}

// The scene names a content folder offers, as RegisterSceneFolder registers them.
std::vector<std::string> SceneNamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Says once, at start, when settings will not last beyond this run (the store leaves that to the
// program). The run goes on either way.
void SayWhereSettingsWillNotLast(const Settings& settings) {
    for (const Settings::Notice& notice : settings.Notices())
        if (notice.kind == Settings::Notice::Kind::IsAFolder || notice.kind == Settings::Notice::Kind::FolderNotWritable)
            Log::Warning(notice.text);
}

}  // namespace

ContentChoice ChooseContentFolder(const Options& options) {
    ContentChoice choice;
    auto take = [&](const fs::path& folder, const char* from) {
        choice.folder = folder.string();
        choice.from = from;
        choice.problem = ProblemWith(folder);
        return choice;
    };
    if (!options.contentDir.empty()) return take(options.contentDir, "--content");
    if (const char* env = std::getenv("ORVEL_CONTENT_DIR"); env && *env) return take(env, "$ORVEL_CONTENT_DIR");
    if (const fs::path installed = InstalledContent(); !installed.empty() && ProblemWith(installed).empty())
        return take(installed, "the installed copy");
    return take(ORVEL_DEFAULT_CONTENT_DIR, "the build");
}

Startup PrepareWorld(World& world, const Options& options) {
    Startup startup;
    SayWhereSettingsWillNotLast(options.settingsPath.empty() ? Settings::Main() : Settings::UseFile(options.settingsPath));
    // The sound output opens now rather than at the first sound, inside a frame.
    world.GetModule<AudioEngine>().UseBackend(OpenSoundOutput(options.mute));
    // The stored sound switch holds before any sound plays.
    SoundOnOff::Initialize();

    Core::AnalyticsDisable::Disable();
    Core::IntroState::SetSkipTitle(options.skipIntro);

    const ContentChoice content = ChooseContentFolder(options);
    if (!content.problem.empty()) {
        Log::Error("The content folder ", content.folder, " (from ", content.from, ") ", content.problem);
        return startup;
    }
    startup.contentFolder = content.folder;
    startup.installedCopy = content.from == std::string("the installed copy");
    world.GetModule<AssetCatalogue>().SetContentRoot(content.folder);
    // The texts of every language; the language follows the system's locale.
    if (const fs::path text = fs::path(content.folder) / "text"; fs::is_directory(text))
        Localisation::Of(world).LoadFolder(text.string());
    const fs::path scenes = fs::path(content.folder) / "scenes";
    const fs::path first = scenes / (std::string(kStartupScene) + ".json");
    std::error_code ec;
    const bool hasStartup = fs::is_regular_file(first, ec);
    if (!hasStartup && options.scene.empty()) {
        Log::Error("No start-up scene in the content folder ", content.folder, ": ", first.string(), " is missing");
        return startup;
    }
    if (hasStartup) RegisterSceneFile(world, kStartupScene, first.string());
    RegisterSceneFolder(world, scenes.string());
    startup.scenes = SceneNamesIn(scenes);
    startup.ready = true;
    return startup;
}

}  // namespace Orvel::App
