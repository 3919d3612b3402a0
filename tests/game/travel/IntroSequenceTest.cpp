#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/foundation/IntroState.h"
#include "core/input/InputManager.h"
#include "game/travel/IntroLine.h"
#include "game/travel/IntroSequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/Screen.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/SceneFile.h"
#include "platform/localisation/Localisation.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace Orvel::testing {
namespace {

using Core::InputManager;
using Core::IntroState;

// The frames a wait of this many seconds lasts on the fixed clock: it ends in the first frame at
// least that much later.
int Frames(float seconds) {
    int n = 0;
    double t = 0;
    while (t < seconds) {
        t += TestWorld::kFrame;
        ++n;
    }
    return n;
}

// The opening title of content/test/scenes/IntroTitle.json with the game's texts, on the reference
// screen; the language is set before the first frame.
class IntroSequenceTest : public ::testing::Test {
protected:
    explicit IntroSequenceTest(bool withTexts = true) {
        Screen::SetSize(2048, 1536);
        world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content");
        Localisation& texts = Localisation::Of(world);
        texts.SetSystemCulture("en_GB.UTF-8");
        if (withTexts) {
            EXPECT_TRUE(texts.LoadFolder(std::string(ORVEL_SOURCE_DIR) + "/content/text"));
        }
        std::vector<std::string> errors;
        EXPECT_TRUE(LoadSceneFile(world, std::string(ORVEL_SOURCE_DIR) + "/content/test/scenes/IntroTitle.json",
                                  nullptr, &errors));
        EXPECT_TRUE(errors.empty()) << errors.front();
        sequence = Find("IntroSequence")->GetComponent<IntroSequence>();
        panel = Find("IntroTitle")->Find("Panel")->GetComponent<RectTransform>();
        label = Find("IntroTitle")->Find("Panel/Line")->GetComponent<TextLabel>();
        rig = Find("Main Camera")->GetComponent<CameraRig>();
    }

    SceneObject* Find(const std::string& root) { return world.ActiveScene()->FindRoot(root); }
    Vec3 CameraAt() { return Camera::Main()->GetTransform().Position(); }
    Vec3 Node(const char* name) { return Find(name)->GetTransform().Position(); }
    int Locks() { return InputManager::Instance()->LockCount(); }
    int Sounds() { return world.GetModule<AudioEngine>().Record()->Plays("IntroTitle"); }
    std::string Line(const char* code) {
        Localisation& texts = Localisation::Of(world);
        const std::string before = texts.Current()->code;
        texts.SetLanguage(code);
        std::string line = texts.Text(IntroLine::kKey);
        texts.SetLanguage(before);
        return line;
    }
    static int Characters(const std::string& s) {
        IntroLine l;
        l.Set(s);
        return l.Length();
    }

    // Steps until the title has ended (or a limit), noting the frame of each visible change; frame
    // 0 is the title's first frame.
    struct Moments {
        int sound = -1, slideIn = -1, firstLetter = -1, fullLine = -1, fadeStart = -1, slideOut = -1,
            cameraMove = -1, cameraArrived = -1, end = -1;
        std::vector<std::string> shown;  // the label's text in each frame
        bool cameraHeld = true;          // at the start node until the move
        bool lockedThroughout = true;    // exactly one lock in every frame
    };
    Moments Run(int limit = 2000) {
        Moments m;
        const std::string full = IntroLine::Current(world);
        const Vec3 start = Node("IntroCameraStart");
        Vec2 lastPanel = panel->LocalPosition();
        bool panelIn = false;
        for (int frame = 0; frame < limit && m.end < 0; ++frame) {
            world.Step();
            const bool active = IntroSequence::IsActive();
            if (!active) m.end = frame;
            if (m.sound < 0 && Sounds() > 0) m.sound = frame;
            const Vec2 p = panel->LocalPosition();
            if (p.y != lastPanel.y) {
                if (!panelIn && m.slideIn < 0) m.slideIn = frame;
                if (panelIn && m.slideOut < 0) m.slideOut = frame;
            }
            if (p.y == 0) panelIn = true;
            lastPanel = p;
            m.shown.push_back(label->text);
            if (m.firstLetter < 0 && !label->text.empty()) m.firstLetter = frame;
            if (m.fullLine < 0 && label->text == full) m.fullLine = frame;
            if (m.fadeStart < 0 && label->color.a < 1) m.fadeStart = frame;
            const Vec3 c = CameraAt();
            if (m.cameraMove < 0 && (c.x != start.x || c.y != start.y)) {
                m.cameraMove = frame;
                if (m.slideOut < 0) m.cameraHeld = false;
            }
            const Vec3 end = Node("IntroCameraEnd");
            if (m.cameraArrived < 0 && c.x == end.x && c.y == end.y) m.cameraArrived = frame;
            if (Locks() != 1) m.lockedThroughout = false;
        }
        return m;
    }

    TestWorld world;
    IntroSequence* sequence = nullptr;
    RectTransform* panel = nullptr;
    TextLabel* label = nullptr;
    CameraRig* rig = nullptr;
};

struct TimingCase {
    const char* name;
    float duration, perCharacterDuration, idleDuration, endDuration, cameraMoveDuration;
};

class IntroSequenceTimingTest : public IntroSequenceTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(IntroSequenceTimingTest, EachStepBeginsOnItsFrame) {
    const TimingCase& c = GetParam();
    sequence->duration = c.duration;
    sequence->perCharacterDuration = c.perCharacterDuration;
    sequence->idleDuration = c.idleDuration;
    sequence->endDuration = c.endDuration;
    sequence->cameraMoveDuration = c.cameraMoveDuration;
    const int letters = Characters(IntroLine::Current(world));
    const Vec3 panelStart{panel->LocalPosition().x, panel->LocalPosition().y, 0};
    ASSERT_GT(panelStart.y, 0) << "the panel waits above the screen";

    const Moments m = Run();

    const int perLetter = Frames(c.perCharacterDuration);
    const int sound = Frames(0.5f);
    const int slideIn = sound + Frames(1.38f);
    const int typing = slideIn + Frames(c.duration + 0.25f);
    const int fade = typing + letters * perLetter + Frames(c.idleDuration);
    const int slideOut = fade + Frames(1.0f);
    const int cameraMove = slideOut + Frames(c.endDuration);
    EXPECT_EQ(m.sound, sound);
    EXPECT_EQ(m.slideIn, slideIn);
    EXPECT_EQ(m.firstLetter, typing);
    EXPECT_EQ(m.fullLine, typing + (letters - 1) * perLetter);
    EXPECT_EQ(m.fadeStart, fade);
    EXPECT_EQ(m.slideOut, slideOut);
    EXPECT_EQ(m.cameraMove, cameraMove);
    // The title ends in the frame the camera arrives. The move advances in the frame it starts, and
    // the tweens add up their time in floats: it arrives in the last frame of its length or the next.
    EXPECT_EQ(m.end, m.cameraArrived);
    EXPECT_GE(m.end, cameraMove + Frames(c.cameraMoveDuration) - 1);
    EXPECT_LE(m.end, cameraMove + Frames(c.cameraMoveDuration));
    EXPECT_TRUE(m.cameraHeld) << "the camera left the start node before the panel went";
    EXPECT_EQ(Sounds(), 1);

    // At the end: the line faded out, the panel below the screen, the camera at the intro place
    // with its rig back on, the title gone.
    EXPECT_FLOAT_EQ(label->color.a, 0);
    EXPECT_FLOAT_EQ(panel->LocalPosition().y, -panelStart.y);
    const Vec3 end = Node("IntroCameraEnd");
    EXPECT_FLOAT_EQ(CameraAt().x, end.x);
    EXPECT_FLOAT_EQ(CameraAt().y, end.y);
    EXPECT_FLOAT_EQ(CameraAt().z, -10) << "the camera keeps its depth";
    EXPECT_TRUE(rig->Enabled());
    world.Step();
    EXPECT_EQ(Find("IntroSequence"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(, IntroSequenceTimingTest,
                         ::testing::Values(TimingCase{"Defaults", 1, 0.05f, 1, 0.75f, 1},
                                           TimingCase{"SetInTheScene", 0.5f, 0.1f, 0.25f, 0.4f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntroSequenceTest, HoldsTheCameraAndOneInputLockWhileItRuns) {
    world.Step();
    EXPECT_TRUE(IntroSequence::IsActive());
    EXPECT_FALSE(rig->Enabled()) << "the rig would pull the camera to its target";
    const Moments m = Run();
    EXPECT_TRUE(m.lockedThroughout);
    // The lock is the intro place's to give back: the title ends still holding it.
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_EQ(Locks(), 1);
    EXPECT_FALSE(IntroSequence::IsActive());
}

// The line of each language types one character (a code point, never half of one) per step.
class IntroSequenceLanguageTest : public IntroSequenceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(IntroSequenceLanguageTest, TypesTheTableLineOneCharacterAtATime) {
    ASSERT_TRUE(Localisation::Of(world).SetLanguage(GetParam()));
    const std::string line = Localisation::Of(world).Text(IntroLine::kKey);
    ASSERT_NE(line, IntroLine::kBuiltIn);
    const int perLetter = Frames(sequence->perCharacterDuration);  // read now: the title removes itself
    const Moments m = Run();
    ASSERT_GE(m.firstLetter, 0);
    IntroLine expected;
    expected.Set(line);
    for (int n = 1; n <= expected.Length(); ++n)
        for (int f = 0; f < perLetter && n < expected.Length(); ++f)
            ASSERT_EQ(m.shown[size_t(m.firstLetter + (n - 1) * perLetter + f)], expected.Prefix(n)) << n;
    EXPECT_EQ(m.shown[size_t(m.fullLine)], line);
    EXPECT_EQ(m.shown[size_t(m.firstLetter - 1)], "") << "the label starts empty";
    EXPECT_FALSE(world.log.Contains(LogLevel::Warning, "No text for key"));
}

INSTANTIATE_TEST_SUITE_P(, IntroSequenceLanguageTest, ::testing::Values("en", "ru", "el", "de"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(IntroSequenceTest, ALanguageChosenWhileTypingCarriesOnWithItsOwnLine) {
    const std::string german = Line("de");
    while (label->text.empty()) world.Step();
    for (int i = 0; i < 5 * Frames(sequence->perCharacterDuration); ++i) world.Step();
    const int count = Characters(label->text);
    ASSERT_GT(count, 1);
    ASSERT_TRUE(Localisation::Of(world).SetLanguage("de"));
    IntroLine de;
    de.Set(german);
    EXPECT_EQ(label->text, de.Prefix(count)) << "at once, at the same count";
    for (int i = 0; i < 600 && label->text != german; ++i) world.Step();
    ASSERT_EQ(label->text, german);
    // Once typed, the whole line still follows the language while it stays.
    for (int i = 0; i < Frames(sequence->idleDuration) / 2; ++i) world.Step();
    ASSERT_EQ(label->color.a, 1);
    ASSERT_TRUE(Localisation::Of(world).SetLanguage("en"));
    EXPECT_EQ(label->text, Line("en"));
}

class IntroSequenceWithoutTextsTest : public IntroSequenceTest {
protected:
    IntroSequenceWithoutTextsTest() : IntroSequenceTest(false) {}
};

TEST_F(IntroSequenceWithoutTextsTest, TypesTheBuiltInLineQuietly) {
    const Moments m = Run();
    ASSERT_GE(m.fullLine, 0);
    EXPECT_EQ(m.shown[size_t(m.fullLine)], IntroLine::kBuiltIn);
    EXPECT_FALSE(world.log.Contains(LogLevel::Warning, "No text for key"));
}

TEST_F(IntroSequenceTest, AFortyCharacterLineTakesTwoSecondsToType) {
    const std::string forty = "Forty characters, typed one at a time...";
    ASSERT_EQ(forty.size(), 40u);
    ASSERT_TRUE(Localisation::Of(world).AddTable(
        R"({"language": {"code": "xx", "englishName": "Test", "nativeName": "Test"},
            "texts": {"Intro.ToChildren": ")" + forty + R"("}})", "test"));
    ASSERT_TRUE(Localisation::Of(world).SetLanguage("xx"));
    const Moments m = Run();
    // 40 letters at 0.05 s: 120 frames from the first letter to the end of the typing, then the
    // idle second before the fade.
    EXPECT_EQ(m.fullLine - m.firstLetter, 39 * 3);
    EXPECT_EQ(m.fadeStart - m.firstLetter, 120 + 60);
}

TEST_F(IntroSequenceTest, TakenAwayEarlyItLetsTheJourneyGoOnAndGivesTheCameraBack) {
    for (int i = 0; i < 200; ++i) world.Step();
    ASSERT_TRUE(IntroSequence::IsActive());
    ASSERT_FALSE(rig->Enabled());
    world.Destroy(*Find("IntroSequence"));
    world.Step();
    EXPECT_FALSE(IntroSequence::IsActive());
    EXPECT_TRUE(rig->Enabled());
}

TEST_F(IntroSequenceTest, SkippedItPutsTheCameraAtTheIntroPlaceInTheFirstFrame) {
    IntroState::SetSkipTitle(true);
    world.Step();
    EXPECT_FALSE(IntroSequence::IsActive());
    const Vec3 end = Node("IntroCameraEnd");
    EXPECT_FLOAT_EQ(CameraAt().x, end.x);
    EXPECT_FLOAT_EQ(CameraAt().y, end.y);
    EXPECT_TRUE(rig->Enabled());
    // Still one lock: the intro place's ready call gives it back, skipped or not.
    EXPECT_EQ(Locks(), 1);
    for (int i = 0; i < 300; ++i) world.Step();
    EXPECT_EQ(Sounds(), 0);
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(Find("IntroSequence"), nullptr);
}

}  // namespace
}  // namespace Orvel::testing
