/*
 * Drives the parents' corner with scripted taps: how a pair of taps opens it, when its button
 * slides in, and how the gate treats a typed sum. World time stepped between the taps puts each
 * check before, inside or after the delay it is about. The gate cases show the gate until it asks
 * the wanted question, then type an answer digit by digit.
 */
#include <cstdio>

#include "core/foundation/IntroState.h"
#include "platform/scene/Transform.h"
#include "shell/parents/HyperTextLinkOpen.h"
#include "tests/shell/ParentsCornerFixture.h"

namespace Orvel::testing {
namespace {

// If the time of the last tap simply began at 0, the first tap here would pass for the second of a
// pair. The gaps matter: after 1.6 s a tap only arms again, and the one 1.0 s later completes the
// pair.
TEST_F(ParentsCornerTest, TheFirstTapOnlyArmsEvenRightAfterLoading) {
    // The world button calls the same Show as the corner's button, and is there from the start.
    TapWorldButton();
    EXPECT_FALSE(Active("ParentsCorner/Corner")) << "one tap within the double-tap time of the start";
    world.StepSeconds(1.6f);
    TapWorldButton();
    EXPECT_FALSE(Active("ParentsCorner/Corner")) << "too late for a pair: arms again";
    world.StepSeconds(1.0f);
    TapWorldButton();
    EXPECT_TRUE(Active("ParentsCorner/Corner")) << "two touches of the world button open the corner";
    EXPECT_TRUE(Active("ParentsCorner/Corner/Gate"));
    EXPECT_FALSE(Active("ParentsCorner/Corner/Page")) << "the page waits for the gate";
}

TEST_F(ParentsCornerTest, TheButtonSlidesInWithItsLabelOnlyOnceTheIntroIsOver) {
    auto& button = Get<RectTransform>("ParentsCorner/CornerButton");
    auto& label = Get<TextLabel>("ParentsCorner/CornerButton/Label");
    // Read from the loaded scene, so the checks hold wherever the layout puts the hidden button.
    const float hidden = button.anchoredPosition.x;
    world.StepSeconds(5);
    EXPECT_EQ(button.anchoredPosition.x, hidden) << "still out of sight during the intro";
    EXPECT_EQ(label.text, "");
    Core::IntroState::SetDone(true);
    // By the times noted at EndIntro the slide runs from about 0.6 s to 1.6 s after the intro. The
    // three checks fall at 0.4 s, before it, at 0.9 s, inside it, and at 1.9 s, past its end.
    world.StepSeconds(0.4f);
    EXPECT_EQ(button.anchoredPosition.x, hidden) << "waits its delay";
    world.StepSeconds(0.5f);
    EXPECT_EQ(label.text, "For parents");
    EXPECT_GT(button.anchoredPosition.x, hidden);
    EXPECT_LT(button.anchoredPosition.x, 0);
    world.StepSeconds(1.0f);
    EXPECT_NEAR(button.anchoredPosition.x, 0, 1e-3f);
    EXPECT_NEAR(button.anchoredPosition.y, 0, 1e-3f);
    Tap("ParentsCorner/CornerButton");
    Tap("ParentsCorner/CornerButton");
    EXPECT_TRUE(Active("ParentsCorner/Corner/Gate"));
}

struct GateCase {
    const char* name;
    const char* question;
    // No key confirms the answer: "26" against 27 is refused with its second digit, and "4"
    // against 3 with its first.
    const char* typed;
    bool opens;
};
void PrintTo(const GateCase& c, std::ostream* out) { *out << c.name; }

class GateAnswers : public ParentsCornerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateAnswers, RightOpensThePageWrongShakesAndKeepsTheQuestion) {
    const GateCase c = GetParam();
    OpenGate();
    EXPECT_EQ(Answer(), "?");
    AskUntil(c.question);
    TapDigits(c.typed);
    if (c.opens) {
        EXPECT_FALSE(Active("ParentsCorner/Corner/Gate"));
        // The gate is gone right after the last digit, but the page is given one more frame to
        // show.
        world.Step();
        EXPECT_TRUE(Active("ParentsCorner/Corner/Page"));
        EXPECT_EQ(DenySounds(), 0);
        return;
    }
    Transform& panel = Find("ParentsCorner/Corner/Gate/Panel").GetTransform();
    EXPECT_EQ(Answer(), c.typed);
    // One sound for the whole answer: the 2 of "26" isn't refused by itself.
    EXPECT_EQ(DenySounds(), 1);
    world.StepSeconds(0.2f);
    EXPECT_GT(panel.LocalScale().x, 1.1f) << "the panel swells";
    TapDigit(5);  // mashed during the shake: ignored
    EXPECT_EQ(Answer(), c.typed);
    world.StepSeconds(0.7f);
    EXPECT_EQ(Answer(), "?");
    EXPECT_NEAR(panel.LocalScale().x, 1, 1e-4f);
    EXPECT_EQ(Question(), c.question) << "the same question until the gate shows again";
    EXPECT_TRUE(Active("ParentsCorner/Corner/Gate"));
    EXPECT_FALSE(Active("ParentsCorner/Corner/Page"));
    // The sum is read back from the unchanged question, so the "26" case now types 27, which also
    // shows that the pad takes digits again.
    TapDigits(std::to_string(AskedSum()));
    world.Step();
    EXPECT_TRUE(Active("ParentsCorner/Corner/Page")) << "a right answer after the shake opens";
}

INSTANTIATE_TEST_SUITE_P(Questions, GateAnswers,
                         ::testing::Values(GateCase{"TwoDigitsRight", "9 + 9 + 9 =", "27", true},
                                           GateCase{"OneDigitRight", "1 + 1 + 1 =", "3", true},
                                           GateCase{"SecondDigitWrong", "9 + 9 + 9 =", "26", false},
                                           GateCase{"SameLengthWrong", "1 + 1 + 1 =", "4", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel::testing
