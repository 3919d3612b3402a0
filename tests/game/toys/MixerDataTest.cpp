// The mixer's parts as scene data: every field read by name, and a bad number, name or reference
// refused with an error that names the file, the object, the component and the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/toys/mixer/Mixer.h"
#include "game/toys/mixer/MixerLid.h"
#include "platform/data/SceneFile.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Game {
namespace {

// Builds a scene with one root object, "Thing", holding one component. The fields text is pasted
// in unescaped, so it must be a complete JSON object, braces included.
std::string Scene(const std::string& type, const std::string& fields) {
    return R"({ "objects": [ { "name": "Thing", "components": [ { "type": ")" + type + R"(", "fields": )" + fields +
           " } ] } ] }";
}

TEST(MixerData, BadFieldsAreRefusedByName) {
    struct Case {
        const char* type;
        const char* fields;
        const char* field;
    };
    // Each row carries exactly one fault, since the loop expects exactly one error per load; a
    // second bad field in a row would break that count.
    const Case cases[] = {
        {"Mixer", R"({ "liquidAlpha": 2 })", "liquidAlpha"},
        {"Mixer", R"({ "mixDuration": -1 })", "mixDuration"},
        {"Mixer", R"({ "transferEaseType": "Wobbly" })", "transferEaseType"},
        {"Mixer", R"({ "lid": { "path": "Nowhere", "component": "MixerLid" } })", "lid"},
        {"MixerLid", R"({ "openDuration": 1e30 })", "openDuration"},
        {"MixerIngredient", R"({ "color": [1, 0.5] })", "color"},
        {"Smoothie", R"({ "simulateTimeAtStart": -3 })", "simulateTimeAtStart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A fresh world and error list for each row keep one row's object and message out of the
        // next row's count.
        TestWorld world;
        std::vector<std::string> errors;
        LoadSceneText(world, Scene(c.type, c.fields), "mixer.json", nullptr, &errors);
        // Stops the test before errors[0] is read from an empty list; the rows after a failing one
        // are then not run.
        ASSERT_EQ(errors.size(), 1u);
        // The search is case-sensitive, so the "mixer.json" in a message cannot stand in for the
        // type "Mixer".
        for (const char* part : {"mixer.json", "Thing", c.type, c.field})
            EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0] << " lacks " << part;
    }
}

TEST(MixerData, FieldsAreReadByName) {
    TestWorld world;
    std::vector<std::string> errors;
    LoadSceneText(world, Scene("Mixer", R"({ "mixDelay": 0.2, "mixDuration": 2, "dropOffsetRange": [-0.2, 0.4],
        "mixShakeForce": [0.1, 0.2, 0], "liquidAlpha": 0.7, "transferEndScale": [0.5, 0, 1],
        "mixShakeEaseType": "OutBack" })"), "mixer.json", nullptr, &errors);
    // The message is only evaluated on failure, when the list has a first entry.
    ASSERT_TRUE(errors.empty()) << errors[0];
    const Mixer* m = world.ActiveScene()->FindRoot("Thing")->GetComponent<Mixer>();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->mixDelay, 0.2f);
    EXPECT_FLOAT_EQ(m->mixDuration, 2);
    EXPECT_FLOAT_EQ(m->mixStopDuration, 1) << "a default";
    EXPECT_EQ(m->dropOffsetRange, (Vec2{-0.2f, 0.4f}));
    // The three components differ (0.1, 0.2, 0), so reading them in the wrong order would show
    // here.
    EXPECT_FLOAT_EQ(m->mixShakeForce.y, 0.2f);
    EXPECT_FLOAT_EQ(m->liquidAlpha, 0.7f);
    EXPECT_FLOAT_EQ(m->transferEndScale.x, 0.5f);
    EXPECT_EQ(m->mixShakeEaseType, EaseType::OutBack);
}

}  // namespace
}  // namespace Orvel::Game
