/*
 * Loads figures from scene text and checks what reaches the component's fields. One test reads
 * good data into plain values, ranges, references and a flag list; the other feeds in one bad
 * value at a time and expects a single error that says where it is. Both load into a fresh world
 * and then read the object or the world's log.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/characters/Character.h"
#include "platform/data/SceneFile.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {
namespace {

// The figure stays switched off, so only what the data says is read.
TEST(CharacterData, TakesItsFieldsFromSceneData) {
    TestWorld world;
    ASSERT_TRUE(LoadSceneText(world, R"({ "objects": [ { "name": "Home", "active": false, "children": [
        { "name": "Wolf", "children": [ { "name": "Root" }, { "name": "Seat" }, { "name": "Mouth" } ],
          "components": [ { "type": "Character", "fields": {
            "isLarge": true, "nodeRoot": "Home/Wolf/Root", "visualRoot": "Home/Wolf/Root", "sitNode": "Home/Wolf/Seat",
            "visualOffset": [0.5, -0.25], "eatPitchRange": [0.9, 1.1], "drinkSoupDelayRange": [0.5, 1.5],
            "admireQueue": ["Sound", "SoundAndAnimation", "None"], "stackable": true } } ] } ] } ] })",
                              "Home.json"));
    EXPECT_TRUE(world.log.Entries().empty());
    SceneObject* wolf = world.ActiveScene()->FindRoot("Home")->Find("Wolf");
    auto* figure = wolf->GetComponent<Character>();
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->isLarge);
    // The path in the text starts at the scene's root object and becomes a reference to the
    // transform of the object it ends at.
    EXPECT_EQ(figure->nodeRoot.Get(), &wolf->Find("Root")->GetTransform());
    EXPECT_EQ(figure->GetSitNode(), &wolf->Find("Seat")->GetTransform());
    EXPECT_EQ(figure->visualOffset.y, -0.25f);
    EXPECT_EQ(figure->eatPitchRange.y, 1.1f);
    EXPECT_EQ(figure->drinkSoupDelayRange.x, 0.5f);
    // SoundAndAnimation is the name in the data for both flags joined.
    EXPECT_EQ(figure->admireQueue.data,
              (std::vector<EAdmire>{EAdmire::Sound, EAdmire::Sound | EAdmire::Animation, EAdmire::None}));
    EXPECT_TRUE(figure->stackable);  // the physics object's own fields
}

// value is JSON text pasted in as it stands, so a string inside it brings its own quotes.
struct BadField {
    const char* field;
    const char* value;
};

class CharacterBadData : public ::testing::TestWithParam<BadField> {};

// Pitches must be above 0, delays from 0 to a minute.
TEST_P(CharacterBadData, RefusedWithAnErrorNamingWhere) {
    TestWorld world;
    const std::string text = std::string(R"({ "objects": [ { "name": "Cat", "active": false, "components": [
        { "type": "Character", "fields": { ")") + GetParam().field + R"(": )" + GetParam().value + " } } ] } ] }";
    LoadSceneText(world, text, "Bad.json");
    // The load's return value is left aside: one bad field has to give exactly one error, not a
    // chain of them.
    ASSERT_EQ(world.log.Count(LogLevel::Error), 1) << text;
    const std::string& error = world.log.Entries().front().text;
    for (const char* part : {"Bad.json", "Cat", "Character", GetParam().field}) EXPECT_NE(error.find(part), std::string::npos) << error;
}

// Each case breaks one rule: a pitch from 0, a pitch up to 9 (there is an upper limit too), a
// delay below 0, a delay past 60 seconds, an unknown name. The index keeps test names unique if a
// field is listed twice.
INSTANTIATE_TEST_SUITE_P(Fields, CharacterBadData,
                         ::testing::Values(BadField{"eatPitchRange", "[0, 1]"}, BadField{"yumPitchRange", "[1, 9]"},
                                           BadField{"admireDelayRange", "[-1, 1]"},
                                           BadField{"drinkSoupDelayRange", "[1, 1e9]"},
                                           BadField{"admireQueue", "[\"Loud\"]"}),
                         [](const auto& info) { return std::string(info.param.field) + std::to_string(info.index); });

}  // namespace
}  // namespace Orvel::Core
