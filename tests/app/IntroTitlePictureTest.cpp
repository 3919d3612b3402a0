#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/audio/AudioPlayer.h"
#include "core/foundation/IntroState.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/localisation/Localisation.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareRenderBackend.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/ImageCompare.h"
#include "tests/app/Places.h"

namespace Orvel::App {
namespace {

// The opening title as the program draws it over the intro place (content/scenes/Intro.json and
// content/scenes/Title.json): the whole line typed on its panel, the camera still held at the
// start node, above the place.
TEST(IntroTitlePicture, TheTypedLineOnItsPanelLooksAsItsReference) {
    Testing::PlaceWorld w;
    ASSERT_TRUE(w.ready);
    Localisation::Of(w.world).SetSystemCulture("en_GB.UTF-8");
    Localisation::Of(w.world).FollowSystemLanguage();
    Renderer& renderer = w.world.GetModule<Renderer>();
    renderer.SetBackend(std::make_unique<SoftwareRenderBackend>(512, 384));
    SceneObject& cameraObject = w.world.CreateObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().orthographicSize = 7.68f;
    // The game's shared services the title uses: the camera above and the sound player.
    SceneObject& audio = w.world.CreateObject("Audio");
    audio.SetActive(false);
    SceneObject& source = w.world.CreateObject("Template", &audio);
    audio.AddComponent<Core::AudioPlayer>().source = &source.AddComponent<AudioSource>();
    audio.SetActive(true);
    ASSERT_NE(w.world.LoadScene("Intro", LoadSceneMode::Additive), nullptr);
    ASSERT_NE(w.world.LoadScene("Title", LoadSceneMode::Additive), nullptr);
    // Typing begins 3.13 s in; the 37 letters of the English line take 1.85 s; it stays a second.
    w.world.StepSeconds(5.5f);
    ASSERT_TRUE(Core::IntroState::IsTitleActive());
    EXPECT_EQ(w.world.log.Count(LogLevel::Error), 0);

    Image frame;
    ASSERT_TRUE(renderer.CaptureFrame(frame));
    ImageCompareOptions tolerance;
    tolerance.channelTolerance = 12;
    tolerance.maxDifferingFraction = 0.002;
    auto result = CompareWithReference(
        frame, std::string(ORVEL_SOURCE_DIR) + "/tests/app/references/intro_title.png", tolerance);
    EXPECT_TRUE(result.passed) << result.message;
}

}  // namespace
}  // namespace Orvel::App
