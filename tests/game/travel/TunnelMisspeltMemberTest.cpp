// A tunnel or a place's tunnel set written with a member the travel does not know (a misspelt
// "darkness", "speed" or "tunnels") is refused at load with the file, object, component, field
// and the member named, instead of riding with the default in its place.
#include <gtest/gtest.h>

#include "game/travel/TravelInTunnel.h"
#include "game/travel/TravelManager.h"
#include "tests/game/travel/TravelFixture.h"

namespace Orvel::Game::Testing {
namespace {

struct MisspeltCase {
    const char* name;
    const char* component;
    const char* fields;
    const char* field;   // the field named in the error
    const char* member;  // the member named in the error
};
void PrintTo(const MisspeltCase& c, std::ostream* out) { *out << c.name; }

class TunnelMisspeltMember : public ::testing::TestWithParam<MisspeltCase> {};

TEST_P(TunnelMisspeltMember, IsRefusedNamingTheMember) {
    const MisspeltCase& c = GetParam();
    TestWorld world;
    const std::string text = std::string(R"({"objects": [{"name": "Thing", "components": [{"type": ")") + c.component +
                             R"(", "fields": )" + c.fields + "}]}]}";
    std::vector<std::string> errors;
    LoadSceneText(world, text, "bad.json", nullptr, &errors);
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? std::string("no error") : errors[0]);
    for (const std::string part : {std::string("bad.json"), std::string("'Thing'"), std::string(c.component),
                                   std::string("field '") + c.field + "'", std::string("'") + c.member + "'"})
        EXPECT_NE(errors[0].find(part), std::string::npos) << part << " in: " << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TunnelMisspeltMember,
    ::testing::Values(
        MisspeltCase{"EnterTunnelDarkness", "TravelInTunnel", R"({"tunnelEnter": {"speed": 4, "darknes": true}})",
                     "tunnelEnter", "darknes"},
        MisspeltCase{"ListedTunnelSpeed", "TravelInTunnel", R"({"tunnels": [{"isActive": true, "sped": 8}]})",
                     "tunnels[0]", "sped"},
        MisspeltCase{"PlaceTunnelSet", "TravelManager", R"({"tunnels": [{"destination": "Forest", "tunnel": null}]})",
                     "tunnels[0]", "tunnel"}),
    [](const auto& info) { return std::string(info.param.name); });

// The members it knows still read as before.
TEST(TunnelMembers, EveryKnownMemberIsTaken) {
    TestWorld world;
    const std::string text = R"({"objects": [{"name": "Thing", "components": [
        {"type": "TravelInTunnel", "fields": {"tunnelLeave": {"isActive": false, "root": null, "track": null,
            "startNode": null, "endNode": null, "speed": 6, "flipY": true, "darkness": true}}},
        {"type": "TravelManager", "fields": {"tunnels": [{"destination": "Beach", "tunnels": null}]}}]}]})";
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadSceneText(world, text, "good.json", nullptr, &errors));
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_FALSE(world.ActiveScene()->Roots().empty());
    SceneObject* thing = world.ActiveScene()->Roots().back().get();
    const Tunnel& leave = thing->GetComponent<TravelInTunnel>()->tunnelLeave;
    EXPECT_FALSE(leave.isActive);
    EXPECT_FLOAT_EQ(leave.speed, 6);
    EXPECT_TRUE(leave.flipY);
    EXPECT_TRUE(leave.darkness);
    const auto& sets = thing->GetComponent<TravelManager>()->tunnels;
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].destination, EDestination::Beach);
}

}  // namespace
}  // namespace Orvel::Game::Testing
