/*
 * Runs the whole program on one small scene, once with the title playing and once with it skipped,
 * and checks where the camera ends up. IntroContent builds a temporary content folder; RunTitle
 * starts the program on it and copies what the callback sees into a TitleAtEnd. Each run makes
 * fresh content and settings folders, so nothing stored by the first reaches the second.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Program.h"
#include "core/foundation/IntroState.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/world/World.h"
#include "tests/app/QuietOptions.h"
#include "tests/platform/settings/TempFolder.h"

namespace Orvel::App {
namespace {

namespace fs = std::filesystem;

// A content folder with the game's assets and texts and, as its only scene, the opening title of
// the tests.
class IntroContent {
public:
    IntroContent() {
        const fs::path content = fs::path(ORVEL_SOURCE_DIR) / "content";
        // The scenes folder is not linked: the copy below would then write into the source tree,
        // and the other scenes would be there too.
        for (const auto& entry : fs::directory_iterator(content))
            if (entry.is_directory() && entry.path().filename() != "scenes")
                fs::create_directory_symlink(entry.path(), folder / entry.path().filename().string());
        fs::create_directory(folder / "scenes");
        fs::copy_file(content / "test" / "scenes" / "IntroTitle.json", folder / "scenes" / "IntroTitle.json");
    }
    std::string Path() const { return folder.Path().string(); }

private:
    Orvel::Testing::TempFolder folder;
};

struct TitleAtEnd {
    bool titleActive = false;
    bool titleObjectLeft = false;
    float cameraY = 0, startY = 0, endY = 0;
};

TitleAtEnd RunTitle(bool skip, int frames) {
    IntroContent content;
    Orvel::Testing::TempFolder settings;
    Options options = Testing::QuietOptions();
    options.contentDir = content.Path();
    options.settingsPath = (settings / "settings.json").string();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program starts.
    std::ofstream(options.settingsPath) << "{}";
    options.scene = "IntroTitle";
    options.frames = frames;
    options.skipIntro = skip;
    TitleAtEnd seen;
    // Plain values are copied out, as the scene's objects belong to the program's world and not to
    // the test.
    const RunSummary summary = RunProgram(options, [&](World& world) {
        seen.titleActive = Core::IntroState::IsTitleActive();
        Scene* scene = world.ActiveScene();
        seen.titleObjectLeft = scene->FindRoot("IntroSequence") != nullptr;
        seen.cameraY = Camera::Main()->GetTransform().Position().y;
        seen.startY = scene->FindRoot("IntroCameraStart")->GetTransform().Position().y;
        seen.endY = scene->FindRoot("IntroCameraEnd")->GetTransform().Position().y;
    });
    EXPECT_TRUE(summary.started);
    EXPECT_EQ(summary.errors, 0);
    EXPECT_EQ(summary.warnings, 0);
    return seen;
}

TEST(IntroStart, TheTitlePlaysUnlessSkipped) {
    const TitleAtEnd played = RunTitle(false, 60);
    EXPECT_TRUE(played.titleActive);
    EXPECT_TRUE(played.titleObjectLeft);
    EXPECT_FLOAT_EQ(played.cameraY, played.startY);

    // Two frames are enough here, because skipping puts the camera at its end point without
    // playing the way there.
    const TitleAtEnd skipped = RunTitle(true, 2);
    EXPECT_FALSE(skipped.titleActive);
    EXPECT_FALSE(skipped.titleObjectLeft);
    EXPECT_FLOAT_EQ(skipped.cameraY, skipped.endY);
}

}  // namespace
}  // namespace Orvel::App
