// AudioHelper, the diagnostic that shows which animation is playing so its sound can be matched.
#include "core/audio/AudioHelper.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/core/characters/CharacterFixture.h"

namespace Orvel::Core::Testing {
namespace {

// Idle loops, while Spin runs once for 0.5 s. The state "Spin" and its clip "SpinClip" differ in
// name so that the log line shows which of the two is reported.
constexpr const char* kToyController = R"({ "layers": [ { "name": "Base", "default": "Idle", "states": [
  { "name": "Idle", "clip": { "name": "Idle", "length": 1, "loop": true, "curves": [ { "property": "scale.x", "keys": [[0, 1]] } ] } },
  { "name": "Spin", "clip": { "name": "SpinClip", "length": 0.5, "loop": false, "curves": [ { "property": "rotation", "keys": [[0, 0], [0.5, 360]] } ] } }
] } ] })";

class AudioHelperTest : public CharacterTest {
protected:
    Animator& Toy() {
        std::string error;
        toyController = ParseAnimatorController(kToyController, "toy.json", "toy", nullptr, error);
        EXPECT_TRUE(toyController) << error;
        SceneObject& mixer = world.CreateObject("Mixer");
        auto& animator = mixer.AddComponent<Animator>();
        animator.controller = Asset<AnimatorController>("toy", toyController);
        return animator;
    }
    AudioHelper& Helper(bool diagnose) {
        SceneObject& marker = world.CreateObject("Marker");
        // Switched off until diagnose is set, so the helper has its final value when it first
        // becomes active.
        marker.SetActive(false);
        marker.AddComponent<SpriteRenderer>();
        auto& helper = marker.AddComponent<AudioHelper>();
        helper.diagnose = diagnose;
        marker.SetActive(true);
        return helper;
    }
    // What counts is whether the sprite renderer is enabled; the marker's object stays active
    // throughout.
    static bool Shown(const AudioHelper& h) { return h.GetObject().GetComponent<SpriteRenderer>()->Enabled(); }

    ControllerPtr toyController;
};

TEST_F(AudioHelperTest, FollowsAToysAnimationUntilItEndsIgnoringIdleAndFigures) {
    // The figure is here only to have animations of its own that the helper must pass over.
    Core::Character* cat = Figure("Cat");
    ASSERT_NE(cat, nullptr);
    Animator& toy = Toy();
    AudioHelper& helper = Helper(true);
    world.Step(3);
    EXPECT_FALSE(Shown(helper)) << "the toy idles and the figure's animations are its own";
    EXPECT_EQ(helper.Followed(), nullptr);
    toy.Play("Spin");
    world.Step(2);
    EXPECT_EQ(helper.Followed(), &toy);
    EXPECT_TRUE(Shown(helper));
    EXPECT_EQ(world.log.Count(LogLevel::Info, "Playing: SpinClip from: Mixer"), 1);
    // Spin lasts 0.5 s, so 0.6 s carries it past its end and the helper must let go of the toy.
    world.StepSeconds(0.6f);
    EXPECT_EQ(helper.Followed(), nullptr);
    EXPECT_FALSE(Shown(helper));
    // Still one line after all those frames: an animation is logged when it is picked up, not once
    // per frame.
    EXPECT_EQ(world.log.Count(LogLevel::Info, "Playing: SpinClip from: Mixer"), 1);
}

TEST_F(AudioHelperTest, IsOffInNormalRuns) {
    Animator& toy = Toy();
    AudioHelper& helper = Helper(false);
    world.Step();
    toy.Play("Spin");
    world.Step(3);
    // Without diagnose the helper is disabled as a component, though it was added and its object
    // made active.
    EXPECT_FALSE(helper.Enabled());
    EXPECT_FALSE(Shown(helper));
    EXPECT_EQ(helper.Followed(), nullptr);
    EXPECT_EQ(world.log.Count(LogLevel::Info, "Playing:"), 0);
}

}  // namespace
}  // namespace Orvel::Core::Testing
