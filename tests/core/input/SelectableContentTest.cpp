/*
 * Checks how selectable content follows a touch and how a slider turns a drag into values. A
 * recording subclass writes the content's own hooks into the fixture's journal, and the change
 * event and the priority callbacks write there too, so one list shows the order across all of
 * them. Touches select on the way down and deselect on release, while hand-over, disabling and
 * direct calls take other paths with their own expected order. The slider tests collect reported
 * values in a list that must be attached before the handle becomes active, because the start value
 * is reported at that moment.
 */
#include <stdexcept>

#include "core/input/InputSlider.h"
#include "core/input/SelectableContent.h"
#include "tests/core/input/InputFixture.h"

namespace Orvel::Core::testing {
namespace {

using Names = std::vector<std::string>;

// Writes what the selectable content's own calls do.
class RecordingContent : public SelectableContent {
public:
    // May stay null, in which case Write does nothing; the other counters still work.
    Journal* journal = nullptr;
    Vec2 dragged{};
    int stills = 0;
    bool allowSelect = true;

protected:
    bool PreSelectCheck() override { return allowSelect; }
    void OnTouch() override { Write("touch"); }
    // The flag tells a release, where the content is still the main select object, from a
    // hand-over, where another object has already taken that place.
    void OnTouchLeave(bool wasTouching) override { Write(wasTouching ? "leave(touching)" : "leave"); }
    void OnTouchDrag(Vec2 delta) override { dragged += delta; }
    void OnTouchStill() override { ++stills; }

private:
    void Write(const std::string& what) {
        if (journal) journal->push_back(what);
    }
};

class SelectableContentTest : public InputTest {
protected:
    // The change listener writes into the same journal as the hooks, which lets a test compare the
    // order of the two.
    RecordingContent& Content(const std::string& name, Vec3 at) {
        auto& c = Box(name, at).AddComponent<RecordingContent>();
        c.journal = &journal;
        c.onSelectChange.Add([this](bool on) { journal.push_back(on ? "change(true)" : "change(false)"); });
        return c;
    }
    // A select callback that writes "<priority>:<state>" and answers `stop`.
    void Callback(SelectableContent& c, int priority, bool stop) {
        // The state is written before the answer is given, so a callback that stops the run still
        // shows up in the journal itself.
        c.RegisterOnSelectCallback(
            [this, priority, stop](bool on) {
                journal.push_back(std::to_string(priority) + (on ? ":on" : ":off"));
                return stop;
            },
            priority);
    }
};

TEST_F(SelectableContentTest, SelectsOnTouchDownAndDeselectsOnRelease) {
    RecordingContent& content = Content("content", {0, 0, 0});
    Down({0, 0});
    EXPECT_TRUE(content.IsSelected());
    // The content's own hook comes before the change event, both here and on the release.
    EXPECT_EQ(journal, (Names{"touch", "change(true)"}));
    journal.clear();
    Up();
    EXPECT_FALSE(content.IsSelected());
    // Still the main select object in the frame of the release.
    EXPECT_EQ(journal, (Names{"leave(touching)", "change(false)"}));
}

// Answering true ends that run only. With priority 2 stopping, 1 and 2 run and 100 does not, and
// the release starts again from 1 and stops at 2 once more.
TEST_F(SelectableContentTest, CallbacksRunInAscendingPriorityAndStopAtTheFirstTrue) {
    struct Case {
        const char* name;
        bool stopAt2;
        Names expected;
    };
    const Case cases[] = {
        {"priority 2 lets it run", false, {"1:on", "2:on", "100:on", "1:off", "2:off", "100:off"}},
        {"priority 2 holds it back", true, {"1:on", "2:on", "1:off", "2:off"}},
    };
    // The content of the first case stays in the world, so the second one is placed 4 units
    // further on to get its own touch.
    float x = -6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        auto& content = Box(c.name, {x, 0, 0}).AddComponent<SelectableContent>();
        // Registered out of order: the run follows the priorities.
        Callback(content, 100, false);
        Callback(content, 1, false);
        Callback(content, 2, c.stopAt2);
        Down({x, 0});
        Up();
        EXPECT_EQ(journal, c.expected);
        x += 4;
    }
}

TEST_F(SelectableContentTest, DuplicatePriorityIsRefusedAndTheFirstStays) {
    auto& content = Box("content", {0, 0, 0}).AddComponent<SelectableContent>();
    Callback(content, 2, false);
    EXPECT_THROW(Callback(content, 2, true), std::invalid_argument);
    // If the refused callback had replaced the first one, its true would stop the run at 2 and
    // this priority 3 would never be heard.
    Callback(content, 3, false);
    Down({0, 0});
    EXPECT_EQ(journal, (Names{"2:on", "3:on"}));
    // Once removed the priority can be used again.
    content.UnregisterOnSelectCallback(2);
    EXPECT_NO_THROW(Callback(content, 2, true));
}

// A callback that changes the list while the run goes on neither skips the one after it nor
// runs one twice.
TEST_F(SelectableContentTest, CallbacksChangingTheListDuringARunKeepTheOrder) {
    auto& content = Box("content", {0, 0, 0}).AddComponent<SelectableContent>();
    // Priority 1 lets go of itself on the release; priority 100 adds a priority 50 on the pick-up.
    content.RegisterOnSelectCallback(
        [&](bool on) {
            journal.push_back(on ? "1:on" : "1:off");
            // Removing the entry that is running moves the later ones up in a plain list; a run
            // that went on by index would then skip priority 2.
            if (!on) content.UnregisterOnSelectCallback(1);
            return false;
        },
        1);
    Callback(content, 2, false);
    content.RegisterOnSelectCallback(
        [&](bool on) {
            journal.push_back(on ? "100:on" : "100:off");
            // The run has already passed 50 when this is added, so the new callback is first heard
            // on the release. The test picks up just once, since a second pick-up would register
            // 50 again and throw.
            if (on) Callback(content, 50, false);
            return false;
        },
        100);
    Down({0, 0});
    EXPECT_EQ(journal, (Names{"1:on", "2:on", "100:on"}));
    journal.clear();
    Up();
    // Priority 1 still finishes the call in which it removed itself, and 50 takes its sorted place
    // between 2 and 100 although it was added last.
    EXPECT_EQ(journal, (Names{"1:off", "2:off", "50:off", "100:off"}));
}

TEST_F(SelectableContentTest, DragStepsFollowTheFingerAndStillFramesSayStill) {
    RecordingContent& content = Content("content", {0, 0, 0});
    Down({0, 0});
    // The frame of the touch-down is neither a still frame nor a drag, so counting starts with the
    // next one.
    EXPECT_EQ(content.stills, 0);
    world.Step(3);
    EXPECT_EQ(content.stills, 3);
    EXPECT_EQ(content.dragged, Vec2{});
    MoveTo({0.5f, 0.25f});
    MoveTo({1.5f, 0.25f});
    // The steps add up to the whole way of the finger: (0.5, 0.25) and then (1, 0) make (1.5,
    // 0.25). Frames with movement add nothing to the still count.
    EXPECT_NEAR(content.dragged.x, 1.5f, 1e-4f);
    EXPECT_NEAR(content.dragged.y, 0.25f, 1e-4f);
    EXPECT_EQ(content.stills, 3);
}

TEST_F(SelectableContentTest, SlidingOffTheObjectKeepsItSelected) {
    RecordingContent& content = Content("content", {0, 0, 0});
    // Gives the finger a real object to slide onto, so staying selected is not merely the result
    // of finding nothing there.
    Box("neighbour", {3, 0, 5});
    Down({0, 0});
    MoveTo({3, 0});
    world.Step();
    EXPECT_TRUE(content.IsSelected());
    EXPECT_TRUE(InputManager::IsObjectMainHit(&content.GetObject()));
}

TEST_F(SelectableContentTest, HandOverDeselectsUnlessExitDeselectIsIgnored) {
    for (bool ignoreExit : {false, true}) {
        SCOPED_TRACE(ignoreExit ? "ignoreExitDeselect" : "plain");
        journal.clear();
        RecordingContent& content = Content(ignoreExit ? "ignoring" : "plain", {0, 0, 0});
        content.ignoreExitDeselect = ignoreExit;
        SceneObject& other = world.CreateObject("other");
        Down({0, 0});
        // Takes the touch away while the finger is still down, so the content notices in the next
        // frame that it is no longer the main select object.
        InputManager::SetMainHitAndSelectObject(&other);
        world.Step();
        EXPECT_EQ(content.IsSelected(), ignoreExit);
        if (!ignoreExit) {
            EXPECT_EQ(journal, (Names{"touch", "change(true)", "leave", "change(false)"}));
        }
        // For the ignoring content this release is what ends the selection, even though the main
        // object has long been another one.
        Up();
        EXPECT_FALSE(content.IsSelected());
        // Both passes use the same spot, so the old content has to be gone before the next touch;
        // the frame after the calls completes the removal.
        world.Destroy(content.GetObject());
        world.Destroy(other);
        world.Step();
    }
}

TEST_F(SelectableContentTest, PreSelectCheckCanRefuse) {
    RecordingContent& content = Content("content", {0, 0, 0});
    content.allowSelect = false;
    Down({0, 0});
    EXPECT_FALSE(content.IsSelected());
    // The check comes before everything else: a refusal leaves neither the touch hook nor a change
    // event behind.
    EXPECT_TRUE(journal.empty());
}

TEST_F(SelectableContentTest, DisablingWhileSelectedDeselectsWithoutLeave) {
    RecordingContent& content = Content("content", {0, 0, 0});
    Callback(content, 5, false);
    Down({0, 0});
    journal.clear();
    content.SetEnabled(false);
    EXPECT_FALSE(content.IsSelected());
    // The change event comes before the priority callbacks. The leave hook stays silent because
    // the touch itself did not go away.
    EXPECT_EQ(journal, (Names{"change(false)", "5:off"}));
}

TEST_F(SelectableContentTest, SelectAndDeselectDirectly) {
    RecordingContent& content = Content("content", {0, 0, 0});
    // Nothing is selected yet, so there is no change to announce.
    content.Deselect(true);
    EXPECT_TRUE(journal.empty());
    content.Select(false);
    content.Select(true);
    EXPECT_EQ(journal, (Names{"change(true)"}));
    // A repeated Select is not swallowed: this one runs the touch hook as well and announces the
    // change a second time.
    content.Select(true, true);
    EXPECT_EQ(journal, (Names{"change(true)", "touch", "change(true)"}));
    content.Drag({1, 2});
    EXPECT_EQ(content.dragged, (Vec2{1, 2}));
}

TEST_F(SelectableContentTest, SetIsSelectableSwitchesColliderAndComponent) {
    RecordingContent& content = Content("content", {0, 0, 0});
    content.SetIsSelectable(false);
    EXPECT_FALSE(content.Enabled());
    EXPECT_FALSE(content.GetCollider()->Enabled());
    Down({0, 0});
    EXPECT_EQ(InputManager::GetObjectHitCount(), 0);
    // Ends the touch that hit nothing, so the next Down counts as a new one.
    Up();
    content.SetIsSelectable(true);
    Down({0, 0});
    EXPECT_TRUE(content.IsSelected());
}

TEST_F(SelectableContentTest, WithoutAColliderItLogsAndStaysUnselectable) {
    SceneObject& root = world.CreateObject("Root");
    SceneObject& object = root.CreateChild("Bare");
    auto& content = object.AddComponent<SelectableContent>();
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "SelectableObject must have a Collider2D component! Name: Bare Root"));
    // Without a collider no touch can hit the object, so it is made the main object by hand to
    // show that it still refuses selection.
    InputManager::SetMainHitAndSelectObject(&object);
    world.Step();
    EXPECT_FALSE(content.IsSelected());
}

class InputSliderTest : public InputTest {
protected:
    // Gives a slider with its default settings: the handle starts at local x 0.5 on a track from 0
    // to 1 and has reported 0.5 once.
    InputSlider& Slider() {
        SceneObject& track = world.CreateObject("track");
        SceneObject& knob = track.CreateChild("knob");
        knob.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f});
        // Added inactive so the value list is listening before creation tells the start value.
        knob.SetActive(false);
        auto& slider = knob.AddComponent<InputSlider>();
        slider.onUpdate.Add([this](float v) { values.push_back(v); });
        knob.SetActive(true);
        return slider;
    }
    std::vector<float> values;
};

TEST_F(InputSliderTest, StartsAtItsFractionOfTheTrack) {
    InputSlider& slider = Slider();
    EXPECT_FLOAT_EQ(slider.GetTransform().LocalPosition().x, 0.5f);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 0.5f);
}

TEST_F(InputSliderTest, FirstValueIsTheValueAtTheStartOnAnyRange) {
    SceneObject& knob = world.CreateObject("knob");
    knob.AddComponent<BoxCollider>();
    knob.SetActive(false);
    auto& slider = knob.AddComponent<InputSlider>();
    slider.min = 0;
    slider.max = 10;
    slider.start = 0.3f;
    slider.handleStart = -1;
    slider.handleRange = 2;
    slider.onUpdate.Add([this](float v) { values.push_back(v); });
    knob.SetActive(true);
    // Position and value come from the same fraction: -1 + 0.3 * 2 = -0.4 on the track and 0 + 0.3
    // * 10 = 3 in the range. GetDelta goes the other way, from -0.4 back to 3.
    EXPECT_NEAR(knob.GetTransform().LocalPosition().x, -0.4f, 1e-5f);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 3.0f, 1e-5f);
    EXPECT_NEAR(slider.GetDelta(-0.4f), 3.0f, 1e-5f);
}

TEST_F(InputSliderTest, TheFirstValueIsRoundedLikeTheLaterOnes) {
    SceneObject& knob = world.CreateObject("knob");
    knob.AddComponent<BoxCollider>();
    knob.SetActive(false);
    auto& slider = knob.AddComponent<InputSlider>();
    slider.start = 0.33f;  // a value a drag would report as 0.3
    slider.onUpdate.Add([this](float v) { values.push_back(v); });
    knob.SetActive(true);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 0.3f, 1e-6f);
    // Only the reported value was rounded. With rounding off, the handle's position still gives
    // 0.33, so it was not snapped to a tenth.
    slider.round = false;
    EXPECT_NEAR(slider.GetDelta(knob.GetTransform().LocalPosition().x), 0.33f, 1e-6f);
}

TEST_F(InputSliderTest, ValuesRoundToTenthsWithHalvesToEven) {
    InputSlider& slider = Slider();
    struct Case {
        float x;
        float value;
    };
    // In tenths, 0.25 is 2.5 and goes to the even 2, while 0.75 is 7.5 and goes to the even 8.
    // Both are exact in binary, so they are true halves. Positions beyond the track are clamped
    // first: -1 gives 0 and 2 gives 1.
    for (Case c : {Case{0.25f, 0.2f}, Case{0.75f, 0.8f}, Case{-1, 0}, Case{2, 1}, Case{0.33f, 0.3f}})
        EXPECT_NEAR(slider.GetDelta(c.x), c.value, 1e-6f) << "x " << c.x;
    slider.round = false;
    EXPECT_FLOAT_EQ(slider.GetDelta(0.25f), 0.25f);
}

TEST_F(InputSliderTest, DraggingMovesTheHandleAlongItsTrackAndReportsChanges) {
    InputSlider& slider = Slider();
    // Drops the start value, so the list holds only what the drag reports.
    values.clear();
    Down({0.5f, 0});
    MoveTo({0.75f, 0});
    EXPECT_FLOAT_EQ(slider.GetTransform().LocalPosition().x, 0.75f);
    MoveTo({0.76f, 0});  // still 0.8
    MoveTo({3, 0});      // clamped at the track's end
    EXPECT_FLOAT_EQ(slider.GetTransform().LocalPosition().x, 1.0f);
    // Three moves give two reports: 0.75 rounds to 0.8, 0.76 rounds to the same value and stays
    // silent, and the clamped end gives 1. The handle itself follows the finger without rounding.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], 0.8f, 1e-6f);
    EXPECT_NEAR(values[1], 1.0f, 1e-6f);
}

}  // namespace
}  // namespace Orvel::Core::testing
