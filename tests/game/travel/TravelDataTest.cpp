/*
 * Checks the reading of travel data from both sides. One test loads the line's scene through the
 * shared fixture and compares the values that arrive in the components with those expected; the
 * other builds a tiny scene around a single bad field and checks the text of the resulting error.
 * The first needs the fixture's full line, the second only an empty world.
 */
#include <gtest/gtest.h>

#include "game/travel/TravelFromDestination.h"
#include "game/travel/TravelInTunnel.h"
#include "game/travel/TravelToDestination.h"
#include "tests/game/travel/TravelFixture.h"

namespace Orvel::Game::Testing {
namespace {

// The line's scene reads without a complaint and every travel field lands where the code reads it.
TEST_F(TravelTest, TheLineReadsEveryTravelFieldFromSceneData) {
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    // The fixture's lookups leave a pointer null when nothing is found, so these three must hold
    // before the lines below read through them.
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(travel, nullptr);
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(market->GetDestinationType(), EDestination::Market);
    EXPECT_EQ(market->objects.size(), 2u);
    EXPECT_NE(market->lever.Get(), nullptr);
    EXPECT_NE(market->GetTrack(), nullptr);
    EXPECT_NE(market->GetFocusNode(), nullptr);
    EXPECT_NE(market->physicsRoom.Get(), nullptr);
    EXPECT_NE(market->teleportNodeParent.Get(), nullptr);
    EXPECT_EQ(market->cameraMoveTime, 1.0f);
    EXPECT_EQ(market->cameraMoveEaseType, EaseType::InOutQuad);
    EXPECT_FLOAT_EQ(market->GetTrainStop().x, -2.0f);
    // 20.48 has no exact binary form, so this compares with a tolerance of a few float steps;
    // values such as 1 or 16 can be compared exactly.
    EXPECT_FLOAT_EQ(market->GetAreaBounds().Max().x, 20.48f);

    ASSERT_EQ(travel->tunnels.size(), 2u);
    EXPECT_EQ(travel->tunnels[1].destination, EDestination::Market);
    auto* tunnels = travel->FindTunnels(EDestination::Market);
    ASSERT_NE(tunnels, nullptr);
    EXPECT_TRUE(tunnels->tunnelEnter.darkness);
    EXPECT_TRUE(tunnels->tunnelLeave.flipY);
    EXPECT_NE(tunnels->tunnelEnter.endNode.Get(), nullptr);
    // A place without a tunnel set yields null, not another place's set.
    EXPECT_EQ(travel->FindTunnels(EDestination::Home), nullptr);
    ASSERT_NE(travel->toDestination.Get(), nullptr);
    EXPECT_EQ(travel->toDestination->slowDownDistance, 5.0f);
    EXPECT_FLOAT_EQ(travel->toDestination->slowDownCurve.Evaluate(1), 0.2f);
    ASSERT_NE(travel->fromDestination.Get(), nullptr);
    EXPECT_EQ(travel->fromDestination->maxEndSpeed, 16.0f);
}

struct BadField {
    const char* name;
    const char* component;
    // A JSON object, pasted as it stands into the scene text. It must be well formed by itself, or
    // the error would come from parsing and not from the field.
    const char* fields;
    const char* error;  // a part of the one error expected
};
void PrintTo(const BadField& c, std::ostream* out) { *out << c.name; }

class TravelBadData : public ::testing::TestWithParam<BadField> {};

// Data the travel cannot use is refused at load with the file, object, component and field named.
TEST_P(TravelBadData, IsRefusedNamingTheField) {
    const BadField& c = GetParam();
    TestWorld world;
    // For UnknownPlace this gives {"objects": [{"name": "Thing", "components": [{"type":
    // "Destination", "fields": {"type": "Moon"}}]}]}.
    const std::string text = std::string(R"({"objects": [{"name": "Thing", "components": [{"type": ")") + c.component +
                             R"(", "fields": )" + c.fields + "}]}]}";
    std::vector<std::string> errors;
    LoadSceneText(world, text, "bad.json", nullptr, &errors);
    // Exactly one: a bad field must not set off further errors, and errors[0] below needs an entry
    // to read.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'Thing'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.component), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
}

// 1e30 still fits in a float, so its refusal needs a limit on the value, while 1e300 is beyond the
// float range. The TravelInTunnel cases look for the key in double quotes, the others for the word
// field with the name in single quotes, so the expected part has to follow the component's own
// wording.
INSTANTIATE_TEST_SUITE_P(
    Fields, TravelBadData,
    ::testing::Values(
        BadField{"UnknownPlace", "Destination", R"({"type": "Moon"})", "field 'type'"},
        BadField{"NegativePanTime", "Destination", R"({"cameraMoveTime": -1})", "field 'cameraMoveTime'"},
        BadField{"EndlessPanDelay", "Destination", R"({"cameraMoveDelay": 1e30})", "field 'cameraMoveDelay'"},
        BadField{"UnknownEasing", "Destination", R"({"cameraMoveEaseType": "Wobble"})", "field 'cameraMoveEaseType'"},
        BadField{"ZeroFadeSpeed", "TravelManager", R"({"fadeOutSpeed": 0})", "field 'fadeOutSpeed'"},
        BadField{"NaNLikeFadeSpeed", "TravelManager", R"({"fadeInSpeed": 1e300})", "field 'fadeInSpeed'"},
        BadField{"TunnelSetWithoutPlace", "TravelManager", R"({"tunnels": [{"destination": 3}]})", "field 'tunnels[0]'"},
        BadField{"NegativeLeaveDelay", "DestinationManager", R"({"leaveDelay": -2})", "field 'leaveDelay'"},
        BadField{"NegativeBrakingStretch", "TravelToDestination", R"({"slowDownDistance": -1})", "field 'slowDownDistance'"},
        BadField{"HugeEndSpeed", "TravelFromDestination", R"({"maxEndSpeed": 5000})", "field 'maxEndSpeed'"},
        BadField{"TunnelSpeedTooHigh", "TravelInTunnel", R"({"tunnelEnter": {"speed": 1e9}})", "\"speed\""},
        BadField{"TunnelFlagNotBool", "TravelInTunnel", R"({"tunnels": [{"darkness": 1}]})", "\"darkness\""},
        BadField{"TunnelRootNotPath", "TravelInTunnel", R"({"tunnelLeave": {"root": 4}})", "\"root\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel::Game::Testing
