/*
 * Feeds JSON scene text to the loader and checks that the fields of a sprite switcher and its
 * animation tracker arrive. A table of field values drives the first test, which then hands the
 * same table to a coverage check together with the two type names. The second test loads whole
 * scenes, one correct and one with a wrong member name, and reads the outcome from the component
 * and from the error list.
 */
#include <gtest/gtest.h>

#include "core/sprites/SpriteSwitchAnimationTracker.h"
#include "core/sprites/SpriteSwitcher2.h"
#include "tests/platform/data/FieldCaseKit.h"

namespace Orvel::Core::testing {
namespace {

using Orvel::Testing::FieldCase;

// The fourth string is given only on rows whose value names another object, and holds the
// component type that the reference expects there.
const FieldCase kSwitcher2Fields[] = {
    {"SpriteSwitcher2", "prefix", R"("Pig")"},
    {"SpriteSwitcher2", "groupsArray",
     R"([{"identifier": "Seated", "priority": 300,
          "contents": [{"name": "Leg", "postfix": "Sit", "disable": false}, {"name": "Hand", "postfix": "", "disable": true}]}])"},
    {"SpriteSwitcher2", "ignoreForDefault", R"(["SpriteSwitcher2_ignoreForDefault"])", R"({"type": "SpriteRenderer"})"},
    {"SpriteSwitchAnimationTracker", "animator", R"("SpriteSwitchAnimationTracker_animator")", R"({"type": "Animator"})"},
    {"SpriteSwitchAnimationTracker", "spriteSwitcher", R"("SpriteSwitchAnimationTracker_spriteSwitcher")",
     R"({"type": "SpriteSwitcher2"})"},
    {"SpriteSwitchAnimationTracker", "tracks", R"([{"name": "Sit", "groupIdentifier": "Seated"}])"},
    {"SpriteSwitchAnimationTracker", "cleanups", R"([{"name": "Jump", "groupIdentifiers": ["HoldLeft", "HideHand"]}])"},
};

TEST(SpriteSwitcher2Data, EveryFieldLoadsFromData) {
    TestWorld world;
    for (const FieldCase& c : kSwitcher2Fields) Orvel::Testing::ExpectFieldLoads(world, c);
    Orvel::Testing::ExpectEveryFieldHasACase(kSwitcher2Fields, {"SpriteSwitcher2", "SpriteSwitchAnimationTracker"});
}

TEST(SpriteSwitcher2Data, AGroupWithoutAPriorityTakesOneHundred) {
    TestWorld world;
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadSceneText(world, R"({"objects": [{"name": "Rig", "components": [{"type": "SpriteSwitcher2",
        "fields": {"groupsArray": [{"identifier": "HoldLeft", "contents": [{"name": "ArmLeft", "postfix": "Hold"}]}]}}]}]})",
                              "rig.json", nullptr, &errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(world.ActiveScene()->FindRoot("Rig")->GetComponent<SpriteSwitcher2>()->groupsArray.at(0).priority, 100);

    // The error list was just checked to be empty, so the single error counted below comes from
    // this load. The track says group where the table above uses groupIdentifier.
    LoadSceneText(world, R"({"objects": [{"name": "Rig2", "components": [{"type": "SpriteSwitchAnimationTracker",
        "fields": {"tracks": [{"name": "Sit", "group": "Seated"}]}}]}]})", "rig.json", nullptr, &errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("unknown member 'group' of an animation track"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace Orvel::Core::testing
