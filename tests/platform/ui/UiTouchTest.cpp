/*
 * Plays scripted touches against buttons, groups, canvases and a scroll view, and checks who gets
 * each touch: the UI or the world. A touch is put down, moved or lifted first and takes effect
 * with the following world step, so the checks come after a step. Clicks are read from the
 * fixture's journal, where a button writes its digit. The last test leaves touches aside and
 * checks reports of screen size and safe area.
 */
#include <algorithm>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "tests/platform/ui/UiFixture.h"

namespace Orvel::testing {
namespace {

class UiTouchTest : public UiTest {
protected:
    // Looks for the finger in the list the world reads, from which touches taken by the UI are
    // missing. The cast is needed because TouchInput::Of is given a non-const world here, while
    // this method is const.
    bool WorldSees(int finger) const {
        const auto& list = TouchInput::Of(const_cast<TestWorld&>(world)).Touches();
        return std::any_of(list.begin(), list.end(), [&](const Touch& t) { return t.fingerId == finger; });
    }
};

TEST_F(UiTouchTest, ANumberPadButtonClicksWithItsDigitAndKeepsTheTouchFromTheWorld) {
    Button& seven = DigitButton("Seven", {300, 300}, 7);
    DigitButton("Eight", {500, 300}, 8);
    touches.Down(0, Screen({300, 300}));
    world.Step();
    EXPECT_TRUE(seven.IsPressed());
    EXPECT_FALSE(WorldSees(0));
    EXPECT_TRUE(journal->pressed.empty());  // a click is a release on the button
    touches.Up(0);
    world.Step();
    // The release is withheld as well; otherwise the world would see the end of a touch whose
    // start it never saw.
    EXPECT_FALSE(WorldSees(0));
    EXPECT_FALSE(seven.IsPressed());
    EXPECT_EQ(journal->pressed, (std::vector<int>{7}));
    Tap({500, 300});
    EXPECT_EQ(journal->pressed, (std::vector<int>{7, 8}));
}

TEST_F(UiTouchTest, ATouchBesideTheButtonsIsTheWorlds) {
    DigitButton("Seven", {300, 300}, 7);
    touches.Down(0, Screen({1000, 1000}));
    world.Step();
    EXPECT_TRUE(WorldSees(0));
    touches.Up(0);
    world.Step();
    EXPECT_TRUE(WorldSees(0));  // the release too
    EXPECT_TRUE(journal->pressed.empty());
}

TEST_F(UiTouchTest, ReleasingOffTheButtonDoesNotClickAndMovingBackPressesAgain) {
    Button& seven = DigitButton("Seven", {300, 300}, 7);
    touches.Down(0, Screen({300, 300}));
    world.Step();
    touches.Move(0, Screen({700, 700}));
    world.Step();
    EXPECT_FALSE(seven.IsPressed());
    EXPECT_FALSE(WorldSees(0));  // still the UI's touch
    // The button is 120 units wide and high around (300, 300), so it reaches from 240 to 360 and
    // (310, 290) is on it again.
    touches.Move(0, Screen({310, 290}));
    world.Step();
    EXPECT_TRUE(seven.IsPressed());
    touches.Move(0, Screen({700, 700}));
    world.Step();
    // The finger is off the button when it is lifted, so there is no click, even though the button
    // was pressed twice on the way.
    touches.Up(0);
    world.Step();
    EXPECT_TRUE(journal->pressed.empty());
}

TEST_F(UiTouchTest, ButtonsThatAreOffDoNotClick) {
    Button& off = DigitButton("Off", {300, 300}, 1);
    off.SetInteractable(false);
    // The group covers the whole canvas and switches off the button below it, whose own
    // interactable flag is left alone.
    RectTransform& group = Element("Group", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    group.GetObject().AddComponent<CanvasGroup>().interactable = false;
    DigitButton("InGroup", {600, 300}, 2, &group.GetObject());
    Button& hidden = DigitButton("Hidden", {900, 300}, 3);
    hidden.GetObject().SetActive(false);
    // The three taps meet the three ways of being off in turn: the button's own flag, its group's
    // flag and an inactive object.
    for (float x : {300.0f, 600.0f, 900.0f}) Tap({x, 300});
    EXPECT_TRUE(journal->pressed.empty());
    EXPECT_EQ(off.GetObject().GetComponent<UiImage>()->tint, off.disabledColor);
}

TEST_F(UiTouchTest, TheTopmostElementTakesTheTouch) {
    DigitButton("Under", {300, 300}, 1);
    DigitButton("Over", {320, 300}, 2);  // later in the tree: drawn over the first
    // The point lies on both buttons, which span 240 to 360 and 260 to 380 in x, so the order of
    // drawing decides.
    Tap({310, 300});
    EXPECT_EQ(journal->pressed, (std::vector<int>{2}));
    // A canvas of a higher sorting order lies over both.
    SceneObject& top = world.CreateObject("Top");
    top.AddComponent<Canvas>().sortingOrder = 5;
    world.Step();
    DigitButton("OnTop", {300, 300}, 3, &top);
    Tap({310, 300});
    EXPECT_EQ(journal->pressed, (std::vector<int>{2, 3}));
}

TEST_F(UiTouchTest, AClickThatDestroysItsButtonEndsCleanly) {
    Button& b = DigitButton("Gone", {300, 300}, 4);
    b.onClick = {Ref<Component>(journal), "Press", ActionArgument{4}};
    touches.Down(0, Screen({300, 300}));
    world.Step();
    // The button goes away between press and release. The release must then find no button to
    // click, and the touch still stays with the UI.
    world.Destroy(b.GetObject());
    world.Step();
    touches.Up(0);
    world.Step();
    EXPECT_TRUE(journal->pressed.empty());
    EXPECT_FALSE(WorldSees(0));
    world.Step();
}

TEST_F(UiTouchTest, ADragInAScrollViewScrollsInsteadOfClicking) {
    // The view covers x from 100 to 700 and y from 100 to 500. Those edges give the expected
    // numbers below.
    RectTransform& view = Element("View", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {600, 400});
    view.GetObject().AddComponent<UiImage>();
    view.GetObject().AddComponent<RectMask>();
    RectTransform& content =
        Element("Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200}, &view.GetObject());
    auto& scroll = view.GetObject().AddComponent<ScrollView>();
    scroll.content = &content;
    // Without inertia the offset follows the finger exactly and stays put after the release, so it
    // can be compared with fixed numbers.
    scroll.inertia = false;
    Button& inside = DigitButton("Inside", {300, -100}, 5, &content.GetObject());
    RectTransform& insideRect = *inside.GetObject().GetComponent<RectTransform>();
    // DigitButton anchors to the bottom left. Moved to the content's top left, the button's centre
    // is at 100 + 300 = 400 in x and 500 - 100 = 400 in y.
    insideRect.anchorMin = insideRect.anchorMax = {0, 1};
    world.Step();
    auto centreOf = [](const UiRect& r) { return Vec2{r.x + r.width / 2, r.y + r.height / 2}; };
    Vec2 buttonCentre = centreOf(insideRect.CanvasRect());
    EXPECT_NEAR(buttonCentre.x, 400, 1e-3f);
    EXPECT_NEAR(buttonCentre.y, 400, 1e-3f);
    touches.Down(0, Screen(buttonCentre));
    world.Step();
    EXPECT_TRUE(inside.IsPressed());
    touches.Move(0, Screen(buttonCentre + Vec2{0, 150}));
    world.Step();
    // The drag takes the touch over from the button, so the later release does not click.
    EXPECT_FALSE(inside.IsPressed());
    EXPECT_NEAR(scroll.ScrollOffset().y, 150, 1e-3f);
    touches.Up(0);
    world.Step();
    EXPECT_TRUE(journal->pressed.empty());
    // The content never scrolls past its end: 1200 - 400 units at most.
    touches.Down(0, Screen({400, 300}));
    world.Step();
    // The finger moves up by 1000, which on top of the earlier 150 would give 1150, beyond the
    // limit.
    touches.Move(0, Screen({400, 1300}));
    world.Step();
    touches.Up(0);
    world.Step();
    EXPECT_NEAR(scroll.ScrollOffset().y, 800, 1e-3f);
    // Scrolled out of the view's mask the button is not there to be touched.
    Vec2 hiddenCentre = centreOf(insideRect.CanvasRect());
    // The centre has moved from 400 to 400 + 800 = 1200. The check asks for more than the view's
    // top edge at 500 plus half the button's height, which puts the whole button outside.
    EXPECT_GT(hiddenCentre.y, 500 + 60);
    Tap(hiddenCentre);
    EXPECT_TRUE(journal->pressed.empty());
}

TEST_F(UiTouchTest, ScreenChangesAreReportedOnceWithTheOrientation) {
    std::vector<std::pair<int, ScreenOrientation>> seen;
    // Width and height are packed into one number, so 1080 x 2340 is stored as 10802340.
    UiSystem::Of(world).AddScreenListener(
        [&](int w, int h, ScreenOrientation o) { seen.push_back({w * 10000 + h, o}); });
    world.Step();
    EXPECT_TRUE(seen.empty());
    Screen::SetSize(1080, 2340);
    // Three frames pass after one change, so a report repeated per frame would show as three
    // entries.
    world.Step(3);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, 1080 * 10000 + 2340);
    EXPECT_EQ(seen[0].second, ScreenOrientation::Portrait);
    // Until a safe area is set it is the whole screen, here already at the new size.
    EXPECT_EQ(UiSystem::Of(world).SafeArea(), (UiRect{0, 0, 1080, 2340}));
    UiSystem::Of(world).SetSafeArea({44, 0, 992, 2340});
    EXPECT_EQ(UiSystem::Of(world).SafeArea(), (UiRect{44, 0, 992, 2340}));
}

}  // namespace
}  // namespace Orvel::testing
