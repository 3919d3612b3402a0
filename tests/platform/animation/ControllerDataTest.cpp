/*
 * Checks how controller and clip JSON is read, first straight from text and then through scene
 * files and the content folder. The refusal cases hold the parser to messages that give the file
 * and the path of the offending field. The clip test checks how vector keys are split into one
 * curve per channel. The folder tests follow names from a scene to its controller and on to its
 * clips, and look at the moved object or at the log.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/ClipFile.h"
#include "platform/animation/ControllerFile.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/SceneFile.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

// A clip lookup that finds nothing. The parser appends the error text set here to its own message,
// which the "ghost" case shows as "missing AnimationClip 'ghost': none here".
ClipPtr NoClips(const std::string& name, std::string& error) {
    error = "none here";
    return nullptr;
}

TEST(ControllerData, MistakesAreRefusedNamingTheFileAndTheField) {
    // Each text breaks one rule. Indices in the paths count from 0, so "keys[1]" is the second
    // key, the one that goes back from 1 to 0.5. The number 1e999 is too large for a double and is
    // refused by the JSON library, so that case expects the library's wording inside the parser's
    // message.
    struct Case {
        const char* text;
        // Only a part of the message, so some cases leave out the file name in front.
        const char* expected;
    } cases[] = {
        {"{\"layers\": [", "ctl.json:1:13: not valid JSON"},
        {"{}", "ctl.json: layers: expected a list of 1 to 16 layers"},
        {R"({"layers": [{"states": []}]})", "ctl.json: layers[0].states: expected a list of states"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"curves": [{"property": "rotation",
            "keys": [[1, 0], [0.5, 1]]}]}}]}]})",
         "ctl.json: layers[0].states[0].clip.curves[0].keys[1]: key times must not decrease"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"curves": [{"property": "size", "keys": [[0, 1]]}]}}]}]})",
         "layers[0].states[0].clip.curves[0].property: unknown property 'size'"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"curves": [{"property": "rotation", "keys": [[0, 1e999]]}]}}]}]})",
         "ctl.json: not valid JSON ([json.exception.out_of_range.406] number overflow"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "Nowhere"}]}]}]})",
         "layers[0].states[0].transitions[0].to: no state 'Nowhere' in the layer"},
        {R"({"layers": [{"states": [{"name": "A", "blend": {"parameter": "Speed", "motions": []}}]}]})",
         "layers[0].states[0].blend.parameter: no parameter 'Speed'"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "ghost"}]}]})",
         "layers[0].states[0].clip: missing AnimationClip 'ghost': none here"},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "layers[0].states[1].name: a second state named 'A'"},
        {R"({"layers": [{"default": "B", "states": [{"name": "A"}]}]})", "layers[0].default: no state 'B'"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"events": [{"time": -1, "function": "F"}]}}]}]})",
         "layers[0].states[0].clip.events[0].time: a time must be a number from 0 to 3600 seconds"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"curves": [{"path": "H", "property": "sprite",
            "keys": [[0, "Happy"]]}]}}]}]})",
         "layers[0].states[0].clip.curves[0].keys[0]: a sprite key is \"category/label\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseAnimatorController(c.text, "ctl.json", "ctl", NoClips, error)) << c.text;
        // Printing the whole error makes a changed wording easy to compare.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

TEST(ControllerData, AClipReadsVectorsAndColoursIntoTheirChannels) {
    std::string error;
    ClipPtr clip = ParseAnimationClip(R"({"curves": [
        {"path": "Arm", "property": "position", "keys": [[0, [1, 2]], [2, [3, 4]]], "interpolation": "Smooth"},
        {"property": "color", "keys": [[0, [1, 0, 0, 1]]]}]})",
                                      "wave.json", "wave", error);
    ASSERT_TRUE(clip) << error;
    // The text gives no length, so the position's last key at 2 s decides it.
    EXPECT_FLOAT_EQ(clip->length, 2.0f) << "the last key sets the length";
    // Channels follow the order of the text: the position's x and y are curves 0 and 1, and the
    // colour's four come after them.
    ASSERT_EQ(clip->curves.size(), 6u) << "x and y of the position, r g b a of the colour";
    EXPECT_EQ(clip->curves[1].property, ClipProperty::PositionY);
    // Halfway in time a smooth curve is also halfway in value, so y is midway between 2 and 4.
    EXPECT_FLOAT_EQ(clip->curves[1].Sample(1.0f), 3.0f);
    // Smooth easing is u * u * (3 - 2u). At 0.5 s of 2 s u is 0.25, which gives 0.15625 and an x
    // of 1.3125; a straight line would give 1.5.
    EXPECT_FLOAT_EQ(clip->curves[0].Sample(0.5f), 1.0f + 2.0f * (0.25f * 0.25f * (3 - 0.5f)));
}

// The test content: content/test/animators/bobber.json names content/test/animations/bob.json.
class ContentFolder : public ::testing::Test {
protected:
    // The root is set before a test body runs, so that the names in its scene text can be looked
    // up while the scene loads.
    ContentFolder() { world.GetModule<AssetCatalogue>().SetContentRoot(ORVEL_SOURCE_DIR "/content/test"); }
    TestWorld world;
};

TEST_F(ContentFolder, AScenesAnimatorLoadsItsControllerAndClipsByName) {
    ASSERT_TRUE(LoadSceneText(world, R"({"objects": [{"name": "Buoy", "components": [
        {"type": "Animator", "fields": {"controller": "bobber", "speed": 2}}]}]})",
                              "buoy.json"));
    // The first step shows the clip's start whatever the speed, so only the second one moves the
    // buoy.
    world.Step(1, 0.125f);
    world.Step(1, 0.125f);  // a quarter of the clip at double speed
    SceneObject* buoy = world.ActiveScene()->FindRoot("Buoy");
    // Fatal, because the lines below dereference the pointer.
    ASSERT_TRUE(buoy);
    EXPECT_NEAR(buoy->GetTransform().LocalPosition().y, 0.5f, 1e-4f);
    EXPECT_EQ(buoy->GetComponent<Animator>()->CurrentStateName(), "Bob");
}

TEST_F(ContentFolder, AControllerNamingAMissingClipIsAnErrorNamingBothFiles) {
    // The load's result is not looked at; what matters here is what reaches the log.
    LoadSceneText(world, R"({"objects": [{"name": "Buoy", "components": [
        {"type": "Animator", "fields": {"controller": "broken"}}]}]})",
                  "buoy.json");
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "buoy.json"));
    // The clip is named by the controller and not by the scene, so the message must lead to the
    // place inside the controller's file.
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "broken.json: layers[0].states[0].clip: missing AnimationClip 'gone'"));
}

}  // namespace
}  // namespace Orvel
