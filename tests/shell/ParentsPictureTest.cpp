/*
 * Compares the gate and the page, in English and German, with reference pictures. Each test brings
 * the corner to a fixed state through taps, then steps one frame, captures it and compares it
 * within a small tolerance.
 */
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareRenderBackend.h"
#include "platform/testing/ImageCompare.h"
#include "platform/text/FontLibrary.h"
#include "tests/shell/ParentsCornerFixture.h"

namespace Orvel::testing {
namespace {

// The corner drawn by the software backend on a small screen and compared with committed pictures
// (ORVEL_UPDATE_REFERENCES=1 rewrites them).
class ParentsPicture : public ParentsCornerTest {
protected:
    // A quarter of the fixture's default size each way, so still 4:3; the backend must have the
    // same size as the screen.
    explicit ParentsPicture(const char* culture = "en_US.UTF-8") : ParentsCornerTest(culture, 512, 384) {
        renderer.SetBackend(std::make_unique<SoftwareRenderBackend>(512, 384));
    }
    void ExpectPicture(const std::string& name) {
        world.Step();
        Image shot;
        ASSERT_TRUE(renderer.CaptureFrame(shot));
        ImageCompareOptions options;
        options.channelTolerance = 8;
        // Of the 196,608 pixels of a 512 by 384 picture, this fraction is about 786.
        options.maxDifferingFraction = 0.004;
        auto result = CompareWithReference(
            shot, std::string(ORVEL_SOURCE_DIR) + "/tests/shell/references/" + name + ".png", options);
        EXPECT_TRUE(result.passed) << result.message;
    }
    void OpenPage() {
        OpenGate();
        TapDigits(std::to_string(AskedSum()));
        world.StepSeconds(1);
    }
    Renderer& renderer = world.GetModule<Renderer>();
};

TEST_F(ParentsPicture, TheGateWithItsQuestionAndATypedDigit) {
    // Checked first, so that a missing font is reported as such and not as a picture that differs.
    ASSERT_TRUE(FontLibrary::Of(world).HasFont());
    OpenGate();
    // The question must be fixed or the picture would change from run to run. Its sum is 13, so
    // the single 1 is half an answer and the gate stays open.
    AskUntil("4 + 7 + 2 =");
    TapDigit(1);
    ExpectPicture("parents_gate");
}

TEST_F(ParentsPicture, ThePageInEnglish) {
    ASSERT_TRUE(FontLibrary::Of(world).HasFont());
    OpenPage();
    ExpectPicture("parents_page_en");
}

class ParentsPictureGerman : public ParentsPicture {
protected:
    ParentsPictureGerman() : ParentsPicture("de_DE.UTF-8") {}
};

TEST_F(ParentsPictureGerman, ThePageInGerman) {
    ASSERT_TRUE(FontLibrary::Of(world).HasFont());
    OpenPage();
    ExpectPicture("parents_page_de");
}

}  // namespace
}  // namespace Orvel::testing
