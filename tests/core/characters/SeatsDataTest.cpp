/*
 * Loads seat components from scene text and checks both outcomes: valid data ends up in the
 * fields, and bad data is logged as an error that says where it is. Each test builds its own world
 * and passes the text to LoadSceneText with a file name, which the error must repeat. The bad
 * cases share one scene template into which a component type, a field and a value are inserted.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/characters/SeatSettings.h"
#include "core/characters/SeatsForCharacters.h"
#include "platform/data/SceneFile.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {
namespace {

// Left switched off, so only what the data says is read.
TEST(SeatsData, TakesItsFieldsFromSceneData) {
    TestWorld world;
    // The seats are listed as B, then A, against the order of the children. Finding B at index 0
    // below shows that the list keeps the order of the data.
    ASSERT_TRUE(LoadSceneText(world, R"({ "objects": [ { "name": "Bench", "active": false,
        "children": [ { "name": "Area" }, { "name": "A" }, { "name": "B" } ],
        "components": [ { "type": "SeatsForCharacters", "fields": {
            "dropArea": "Bench/Area", "seats": ["Bench/B", "Bench/A"], "forceItemPosition": true,
            "settings": [ { "filter": "Pig", "offsetX": 0.5, "offsetY": -0.25 } ],
            "animation": "SitArms", "showGroupName": "sitting", "disableCharacter": true, "disableHoldable": true } },
          { "type": "SeatSettings", "fields": { "settings": [ { "filter": "cup", "offset": [1, 2, 3] } ] } } ] } ] })",
                              "Bench.json"));
    // A valid scene must load without a single log entry, warnings included.
    EXPECT_TRUE(world.log.Entries().empty());
    SceneObject* bench = world.ActiveScene()->FindRoot("Bench");
    auto* seats = bench->GetComponent<SeatsForCharacters>();
    ASSERT_NE(seats, nullptr);
    EXPECT_EQ(seats->dropArea.Get(), bench->Find("Area"));
    ASSERT_EQ(seats->seats.size(), 2u);
    EXPECT_EQ(seats->seats[0].Get(), &bench->Find("B")->GetTransform());
    EXPECT_TRUE(seats->forceItemPosition);
    ASSERT_EQ(seats->settings.size(), 1u);
    EXPECT_EQ(seats->settings[0].offsetY, -0.25f);
    EXPECT_EQ(seats->animation, ECharacterAnimation::SitArms);
    EXPECT_EQ(seats->showGroupName, "sitting");
    EXPECT_TRUE(seats->disableCharacter && seats->disableHoldable);
    auto* settings = bench->GetComponent<SeatSettings>();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->settings.size(), 1u);
    EXPECT_EQ(settings->settings[0].offset.z, 3.0f);
}

// The value is raw JSON, so a string value carries its own quotes.
struct BadSeatField {
    const char* type;
    const char* field;
    const char* value;
};

class SeatsBadData : public ::testing::TestWithParam<BadSeatField> {};

TEST_P(SeatsBadData, RefusedWithAnErrorNamingWhere) {
    TestWorld world;
    const BadSeatField& c = GetParam();
    // The value goes in without added quotes, which lets a case supply a number, a list or a
    // string. The first case produces "animation": "Jump" inside the fields.
    const std::string text = std::string(R"({ "objects": [ { "name": "Bench", "active": false, "components": [
        { "type": ")") + c.type + R"(", "fields": { ")" + c.field + R"(": )" + c.value + " } } ] } ] }";
    LoadSceneText(world, text, "Bad.json");
    // This has to stop the test on failure, because the next line reads the first log entry and
    // needs one to exist. That first entry must be the one naming the file, object, type and
    // field.
    ASSERT_GE(world.log.Count(LogLevel::Error), 1) << text;
    const std::string& error = world.log.Entries().front().text;
    for (const char* part : {"Bad.json", "Bench", c.type, c.field}) EXPECT_NE(error.find(part), std::string::npos) << error;
}

// The cases are an unknown animation name, a number where a settings object belongs, text where a
// number belongs, an offset with one number instead of three, and a number for onCharacterAdded.
// Test names must be unique, and as three cases share the field "settings", the type is part of
// the name.
INSTANTIATE_TEST_SUITE_P(
    Fields, SeatsBadData,
    ::testing::Values(BadSeatField{"SeatsForCharacters", "animation", "\"Jump\""},
                      BadSeatField{"SeatsForCharacters", "settings", "[1]"},
                      BadSeatField{"Seats", "settings", "[{ \"filter\": \"pig\", \"offsetX\": \"far\" }]"},
                      BadSeatField{"SeatSettings", "settings", "[{ \"filter\": \"cup\", \"offset\": [1] }]"},
                      BadSeatField{"CharacterArea", "onCharacterAdded", "3"}),
    [](const auto& info) { return std::string(info.param.type) + "_" + info.param.field; });

}  // namespace
}  // namespace Orvel::Core
