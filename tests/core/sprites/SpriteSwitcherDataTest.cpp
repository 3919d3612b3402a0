/*
 * Checks how the stack-based sprite switcher and its ignore marker are read from JSON scene text.
 * A table covers the fields one by one, a short scene shows which defaults remain when members are
 * left out, and a set of faulty scenes checks the wording of the errors. Loading collects errors
 * in a list handed in by the caller, so the tests judge a scene by that list as well as by the
 * component it produced.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/sprites/SpriteSwitcher.h"
#include "platform/data/SceneFile.h"
#include "tests/platform/data/FieldCaseKit.h"

namespace Orvel::Core::testing {
namespace {

using Orvel::Testing::FieldCase;

// Group and entry members are written out in full here, including those that have defaults, so the
// values have to come through nested lists as well as plain fields.
const FieldCase kSwitcherFields[] = {
    {"SpriteSwitcher", "prefix", R"("Pig")"},
    {"SpriteSwitcher", "groupsArray",
     R"([{"identifier": "Hold", "resetToDefault": false, "lockResolvers": true,
          "contents": [{"name": "ArmLeft", "postfix": "Hold", "disable": false, "lockResolver": true},
                       {"name": "Hand", "postfix": "", "disable": true, "lockResolver": false}]}])"},
    {"SpriteSwitcher", "ignoreForDefault", R"(["SpriteSwitcher_ignoreForDefault"])", R"({"type": "SpriteRenderer"})"},
    {"SpriteSwitchIgnore", "doInitialUpdate", "false"},
};

TEST(SpriteSwitcherData, EveryFieldLoadsFromData) {
    TestWorld world;
    for (const FieldCase& c : kSwitcherFields) Orvel::Testing::ExpectFieldLoads(world, c);
    Orvel::Testing::ExpectEveryFieldHasACase(kSwitcherFields, {"SpriteSwitcher", "SpriteSwitchIgnore"});
}

TEST(SpriteSwitcherData, AGroupLeftOutOfDataKeepsItsDefaults) {
    TestWorld world;
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadSceneText(world, R"({"objects": [{"name": "Rig", "components": [{"type": "SpriteSwitcher",
        "fields": {"groupsArray": [{"identifier": "Sit", "contents": [{"name": "Leg"}]}]}}]}]})",
                              "rig.json", nullptr, &errors));
    EXPECT_THAT(errors, ::testing::IsEmpty());
    // Refers into the loaded component, so it is good only while the world and its scene live.
    const auto& group = world.ActiveScene()->FindRoot("Rig")->GetComponent<SpriteSwitcher>()->groupsArray.at(0);
    EXPECT_TRUE(group.resetToDefault);
    EXPECT_FALSE(group.lockResolvers);
    EXPECT_EQ(group.contents.at(0).postfix, "");
    EXPECT_FALSE(group.contents.at(0).disable);
}

TEST(SpriteSwitcherData, MistakesInAGroupNameTheFieldAndTheMember) {
    struct Case {
        const char* groups;
        const char* error;
    };
    // One kind of mistake per row: a misspelled key, a number for a string, an object for a list,
    // and a string where a group belongs.
    const Case cases[] = {
        {R"([{"identifier": "Hold", "contents": [{"name": "Arm", "postfx": "Hold"}]}])", "unknown member 'postfx' of group contents"},
        {R"([{"identifier": 3}])", "expected a string, got"},
        {R"([{"identifier": "Hold", "contents": {"name": "Arm"}}])", "expected a list"},
        {R"(["Hold"])", "expected a group, got"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups);
        TestWorld world;
        std::vector<std::string> errors;
        // The scene is cut open at the value of groupsArray. The closing text has to match the
        // brackets opened before it, from fields out to the root object.
        const std::string text = std::string(R"({"objects": [{"name": "Rig", "components": [{"type": "SpriteSwitcher",
            "fields": {"groupsArray": )") + c.groups + "}}]}]}";
        LoadSceneText(world, text, "rig.json", nullptr, &errors);
        // Stops the case when the count is wrong, because the lines below read the first error.
        // That error has to name the file, the component, the field and the mistake, so that an
        // author can find the place.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], ::testing::HasSubstr("rig.json"));
        EXPECT_THAT(errors[0], ::testing::HasSubstr("'SpriteSwitcher'"));
        EXPECT_THAT(errors[0], ::testing::HasSubstr("groupsArray"));
        EXPECT_THAT(errors[0], ::testing::HasSubstr(c.error));
    }
}

}  // namespace
}  // namespace Orvel::Core::testing
