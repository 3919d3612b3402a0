/*
 * Checks that input components can be set up entirely from scene data and then behave as the data
 * says. One test runs a table of fields through the loader; the others load a small JSON scene
 * into the fixture's world, press at world points and look at the outcome. Actions bound in the
 * data end in an InputDataTally, whose counters show what was called and with which value.
 * Problems met while loading are collected in errors, which the tests compare with what they
 * expect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/input/InputFilter.h"
#include "core/input/InputMarkers.h"
#include "core/input/InputSlider.h"
#include "core/input/InputTunnel.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneFile.h"
#include "platform/scene/Layers.h"
#include "tests/core/input/InputFixture.h"
#include "tests/platform/data/FieldCaseKit.h"

namespace Orvel::Core::testing {

// What actions bound in data reach: counts calls and keeps the last value passed.
class InputDataTally : public Component {
public:
    int taps = 0;
    // Starts at -1, outside the 0 to 10 range of the slider scene, so a value that was never
    // passed cannot look like a real one.
    float last = -1;
    // Holds the passed values in the order they came, so a test can check how often Take was
    // called as well as the final value.
    std::vector<float> values;
    void Tap() { ++taps; }
    void Take(float value) {
        last = value;
        values.push_back(value);
    }
};
// The strings given here are the names that "operation" entries in the data refer to; a method
// that is not listed cannot be bound by the scenes below. Tap takes nothing, Take receives the
// float the event passes.
ORVEL_REGISTER_COMPONENT(InputDataTally) {
    type.Operation("Tap", &InputDataTally::Tap).Operation("Take", &InputDataTally::Take);
}

namespace {

using Orvel::Testing::FieldCase;

// The action lists below point at a tally on the case's own object (named "<type>_<field>").
#define BOX R"({"type": "BoxCollider"})"
#define TALLY R"({"type": "InputDataTally"})"
// Adjacent string literals are joined by the compiler, which gives two component entries separated
// by a comma.
#define BOX_AND_TALLY BOX ", " TALLY
// The argument has to be a string literal, because it is joined into the JSON: TAP_ON("Lamp")
// becomes a list with one binding whose target is "Lamp", whose component is the tally and whose
// operation is Tap.
#define TAP_ON(object) R"([{"target": ")" object R"(", "component": "InputDataTally", "operation": "Tap"}])"

// A row gives the component type, the field, its JSON value and, where needed, the other
// components its object must have. The mask row also gives the expected result: two layer names
// become 257, which is 1 + 256, so bits 0 and 8 are set.
const FieldCase kInputFields[] = {
    {"InputManager", "inputMask", R"(["Default", "Ground"])", "", nullptr, "257"},
    {"SelectableContent", "ignoreExitDeselect", "true", BOX},
    {"SelectableContent", "onSelectChange", TAP_ON("SelectableContent_onSelectChange"), BOX_AND_TALLY},
    {"InputSlider", "ignoreExitDeselect", "true", BOX},
    {"InputSlider", "onSelectChange", TAP_ON("InputSlider_onSelectChange"), BOX_AND_TALLY},
    {"InputSlider", "min", "-2", BOX},
    {"InputSlider", "max", "4", BOX},
    {"InputSlider", "start", "0.25", BOX},
    {"InputSlider", "round", "false", BOX},
    {"InputSlider", "handle", R"("InputSlider_handle")", BOX},
    {"InputSlider", "handleStart", "-1", BOX},
    {"InputSlider", "handleRange", "3", BOX},
    {"InputSlider", "onUpdate", TAP_ON("InputSlider_onUpdate"), BOX_AND_TALLY},
    {"InputFilter", "isAllowed", "false"},
    {"InputFilter", "filter", R"(["InputFilter_filter"])"},
    {"InputTunnel", "findType", R"("ChildUpdate")", BOX},
    {"InputTunnel", "target", R"("InputTunnel_target")", BOX},
    {"InputTunnel", "invokeTouchCallbacks", "true", BOX},
    {"InputTunnel", "centerColliderOnTarget", "true", BOX},
    {"InputTrigger", "triggerEvent", TAP_ON("InputTrigger_triggerEvent"), TALLY},
    {"ColliderTunnel", "tunnelEvent", TAP_ON("ColliderTunnel_tunnelEvent"), TALLY},
};

class InputDataTest : public InputTest {
protected:
    // The file name is only a label that shows up in messages. Problems go to errors, and a load
    // can return true and still have reported some, so tests check both.
    bool Load(const std::string& text) { return LoadSceneText(world, text, "play.json", nullptr, &errors); }
    // Finds top-level objects only; nested ones are reached with Find on their root.
    SceneObject* Root(const std::string& name) { return world.ActiveScene()->FindRoot(name); }
    // Root's result is used without a null check, so the name has to be that of a loaded root
    // object.
    InputDataTally* Tally(const std::string& name) { return Root(name)->GetComponent<InputDataTally>(); }
    std::vector<std::string> errors;
};

TEST_F(InputDataTest, EveryInputFieldLoadsFromData) {
    // The rows share one world, which is why each case's object is named after its type and field.
    for (const FieldCase& c : kInputFields) Orvel::Testing::ExpectFieldLoads(world, c);
    Orvel::Testing::ExpectEveryFieldHasACase(kInputFields,
                                             {"InputManager", "SelectableContent", "InputSlider", "InputFilter",
                                              "InputTunnel", "InputTrigger", "ColliderTunnel"});
    // Components with nothing to set are still named in data.
    for (const char* type : {"InputIgnoreTarget", "InputPriorityTarget", "InputSingleOnly", "InputStaticTarget",
                             "InputLock", "TriggerTunnel", "EasySelectionAdapt"})
        EXPECT_NE(ComponentRegistry::Global().Find(type), nullptr) << type;
}

// The same binding appears twice on purpose: an event that dropped duplicates would give one tap
// instead of two. Lamp has no collider and is reached only through the binding.
TEST_F(InputDataTest, ATriggerFromDataCallsWhatTheSceneBindsOnTouchDown) {
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "Bell", "components": [{"type": "BoxCollider"},
            {"type": "InputTrigger", "fields": {"triggerEvent": [
                {"target": "Lamp", "operation": "Tap"}, {"target": "Lamp", "operation": "Tap"}]}}]},
        {"name": "Lamp", "transform": {"position": [5, 0]}, "components": [{"type": "InputDataTally"}]}]})"));
    EXPECT_THAT(errors, ::testing::IsEmpty());
    Down({0, 0});
    EXPECT_EQ(Tally("Lamp")->taps, 2) << "both bound calls, once each";
    // The count is read again after the release to show that lifting the finger adds nothing.
    Up({0, 0});
    EXPECT_EQ(Tally("Lamp")->taps, 2) << "only the touch-down rings";
}

// One binding points below Bell and one outside it. Copying Bell has to redirect the first to the
// new lamp and leave the second on the shared counter.
TEST_F(InputDataTest, ACopyOfATriggerCallsIntoItsOwnCopyOfTheBoundObject) {
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "Bell", "components": [{"type": "BoxCollider"},
            {"type": "InputTrigger", "fields": {"triggerEvent": [{"target": "Bell/Lamp", "operation": "Tap"},
                                                                 {"target": "Counter", "operation": "Tap"}]}}],
         "children": [{"name": "Lamp", "components": [{"type": "InputDataTally"}]}]},
        {"name": "Counter", "transform": {"position": [8, 5]}, "components": [{"type": "InputDataTally"}]}]})"));
    EXPECT_THAT(errors, ::testing::IsEmpty());
    // Placed at x 4, clear of the original at the origin, so the touch there reaches the copy
    // alone.
    SceneObject& copy = Instantiate(*Root("Bell"), Vec3{4, 0, 0}, 0);
    Down({4, 0});
    Up({4, 0});
    EXPECT_EQ(copy.Find("Lamp")->GetComponent<InputDataTally>()->taps, 1) << "inside the copy: the copy's own lamp";
    // Would be 1 if the copied binding still pointed at the original lamp.
    EXPECT_EQ(Root("Bell")->Find("Lamp")->GetComponent<InputDataTally>()->taps, 0);
    EXPECT_EQ(Tally("Counter")->taps, 1) << "outside the copy: the same counter";
}

// The start of 0.5 is a share of the track: the handle stands at -2 + 0.5 * 4 = 0 and the value is
// 0 + 0.5 * 10 = 5. That value is already reported on loading, before any touch.
TEST_F(InputDataTest, ASliderFromDataStartsWhereTheDataSaysAndReportsItsValues) {
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "Slider", "children": [{"name": "Knob", "components": [{"type": "BoxCollider"},
            {"type": "InputSlider", "fields": {"min": 0, "max": 10, "start": 0.5, "handleStart": -2, "handleRange": 4,
                                               "onUpdate": [{"target": "Meter", "operation": "Take"}]}}]}]},
        {"name": "Meter", "transform": {"position": [8, 5]}, "components": [{"type": "InputDataTally"}]}]})"));
    EXPECT_THAT(errors, ::testing::IsEmpty());
    SceneObject* knob = Root("Slider")->Find("Knob");
    EXPECT_FLOAT_EQ(knob->GetTransform().LocalPosition().x, 0) << "the middle of a track from -2 to 2";
    EXPECT_THAT(Tally("Meter")->values, ::testing::ElementsAre(5.0f)) << "the value the handle starts at";

    Down({0, 0});
    MoveTo({1, 0});
    MoveTo({10, 0});  // far past the end: the handle stops there
    Up({10, 0});
    // The track ends at -2 + 4 = 2, and there the value is the maximum, 10.
    EXPECT_FLOAT_EQ(knob->GetTransform().LocalPosition().x, 2);
    EXPECT_FLOAT_EQ(Tally("Meter")->last, 10);
    // At least the starting value and one for each of the two moves.
    EXPECT_GE(Tally("Meter")->values.size(), 3u);
}

// The boxes stand 4 units from the centre in different directions, so a press reaches one of them
// at most and the result depends only on marker, filter or mask.
TEST_F(InputDataTest, MarkersFiltersAndMasksFromDataDecideWhatIsTouched) {
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "Ghost", "transform": {"position": [-4, 0]}, "components": [{"type": "BoxCollider"}, {"type": "InputIgnoreTarget"}]},
        {"name": "Floor", "layer": "Ground", "transform": {"position": [4, 0]}, "components": [{"type": "BoxCollider"}]},
        {"name": "Left", "transform": {"position": [0, 4]}, "components": [{"type": "BoxCollider"}]},
        {"name": "Right", "transform": {"position": [0, -4]}, "components": [{"type": "BoxCollider"}]},
        {"name": "OnlyLeft", "components": [{"type": "InputFilter", "fields": {"filter": ["Left"]}}]}]})"));
    EXPECT_THAT(errors, ::testing::IsEmpty());
    struct Touch {
        Vec2 at;
        const char* main;
    };
    // Each press is released before the next, so one point's touch cannot carry over into the
    // following check.
    auto expectTouches = [&](std::initializer_list<Touch> touchesToTry) {
        for (const Touch& t : touchesToTry) {
            Down(t.at);
            EXPECT_EQ(MainName(), t.main) << t.at.x << "," << t.at.y;
            Up(t.at);
        }
    };
    expectTouches({{{-4, 0}, "<none>"}, {{4, 0}, "Floor"}, {{0, 4}, "Left"}, {{0, -4}, "Right"}});

    // The data leaves out isAllowed, and the results show the default: only listed transforms can
    // be touched, so Right stops responding.
    InputManager::SetFilter(Root("OnlyLeft")->GetComponent<InputFilter>());
    expectTouches({{{0, 4}, "Left"}, {{0, -4}, "<none>"}});
    InputManager::ClearFilter();

    // A manager whose mask data gives by name touches only those layers.
    ASSERT_NE(ComponentRegistry::Global().Find<InputManager>(), nullptr);
    // The field is read straight into the fixture's manager through its registered description, so
    // no second manager has to be loaded.
    const FieldInfo* mask = ComponentRegistry::Global().Find<InputManager>()->FindField("inputMask");
    // The least a reader has to provide for a list of layer names. A reported error fails the
    // test, and asking for assets throws, since there is no catalogue to return a reference to.
    struct NoRefs final : FieldReader {
        void Error(std::string_view m) override { ADD_FAILURE() << m; }
        void Defer(std::string, std::function<std::string(SceneObject&)>) override {}
        AssetCatalogue& Assets() override { throw std::logic_error("no assets"); }
        void PushIndex(size_t) override {}
        void PopIndex() override {}
    } reader;
    ASSERT_TRUE(mask->read(*manager, Json::parse(R"(["Ground"])"), reader));
    // Floor is on the Ground layer and still responds; Left has no layer in the data and drops
    // out.
    expectTouches({{{4, 0}, "Floor"}, {{0, 4}, "<none>"}});
}

// The press lands on Handle at the origin, yet Door, 6 units away, becomes the main object. With
// invokeTouchCallbacks set, Door also gets the touch-down call.
TEST_F(InputDataTest, ATunnelFromDataHandsTheTouchToTheTargetItNames) {
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "Door", "transform": {"position": [6, 0]}, "components": [{"type": "BoxCollider"}]},
        {"name": "Handle", "components": [{"type": "BoxCollider"},
            {"type": "InputTunnel", "fields": {"target": "Door", "invokeTouchCallbacks": true}}]}]})"));
    EXPECT_THAT(errors, ::testing::IsEmpty());
    // The recorder sits on Door alone, so an entry in the journal proves that the call went
    // through the tunnel.
    Recorder(*Root("Door"));
    Down({0, 0});
    EXPECT_EQ(MainName(), "Door");
    // Compared before the finger is lifted, so only the press can be in the journal.
    EXPECT_THAT(journal, ::testing::ElementsAre("Door.down"));
    Up({0, 0});
}

// A field name that is not known does not stop the load: it is reported once, with file, object,
// component and field, and the correct field beside it is still applied.
TEST_F(InputDataTest, AMisspeltFieldIsNamedWithItsObjectAndComponent) {
    ASSERT_TRUE(Load(R"({"objects": [{"name": "Slider", "components": [{"type": "BoxCollider"},
        {"type": "InputSlider", "fields": {"mx": 3, "max": 5}}]}]})"));
    EXPECT_THAT(errors, ::testing::ElementsAre(
                            "play.json: object 'Slider', component 'InputSlider', field 'mx': unknown field; ignored"));
    EXPECT_FLOAT_EQ(Root("Slider")->GetComponent<InputSlider>()->max, 5);
}

}  // namespace
}  // namespace Orvel::Core::testing
