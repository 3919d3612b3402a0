/*
 * Prepares a world from a settings file holding a sound volume of 0 and a Swedish system locale,
 * then checks that the master volume, the current language and a translated text already agree
 * with them, without a single step of the world.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/Startup.h"
#include "platform/audio/AudioEngine.h"
#include "platform/localisation/Localisation.h"
#include "platform/testing/TestWorld.h"
#include "tests/app/QuietOptions.h"
#include "tests/platform/settings/TempFolder.h"

namespace Orvel::App {
namespace {

// What the program sets up from the settings file and the system before the first frame.
TEST(StartupSettings, TheStoredSoundSwitchAndTheSystemLanguageHoldFromTheStart) {
    Orvel::Testing::TempFolder folder;
    const auto file = folder / "settings.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // PrepareWorld looks for it.
    std::ofstream(file) << R"({"sound_volume": 0})";
    ::setenv("LC_ALL", "sv_SE.UTF-8", 1);
    TestWorld world;
    Options options = Testing::QuietOptions();
    options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
    options.settingsPath = file.string();
    ASSERT_TRUE(PrepareWorld(world, options).ready);
    ::unsetenv("LC_ALL");
    EXPECT_EQ(Audio::MasterVolume(), 0);
    const Language* language = Localisation::Of(world).Current();
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->code, "sv");
    EXPECT_EQ(Localisation::Of(world).Text("ParentInfo.Button"), "För föräldrar");
}

}  // namespace
}  // namespace Orvel::App
