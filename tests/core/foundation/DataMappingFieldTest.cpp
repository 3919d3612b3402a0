/*
 * Checks that a list of key and data pairs loads from scene text into a component and is written
 * back in the same form. The probe is registered so that the loader can find it by type name and
 * fill its field.
 */
#include <gtest/gtest.h>

#include "core/foundation/DataMappingField.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {

// A component with a list of named links set in the scene.
class LinkListProbe : public Component {
public:
    std::vector<DataMapping<std::string, std::string>> links;
};

ORVEL_REGISTER_COMPONENT(LinkListProbe) { type.Field("links", &LinkListProbe::links); }

namespace {

TEST(DataMappingField, ScenesFillListsOfKeysAndTheirData) {
    TestWorld world;
    std::vector<std::string> errors;
    // The load succeeds in spite of the bad entries, which show up in the error list alone.
    ASSERT_TRUE(LoadSceneText(world, R"({"objects": [{"name": "Corner",
        "components": [{"type": "LinkListProbe", "fields": {"links": [
            {"key": "privacy", "data": "privacy-page"},
            {"key": "terms", "data": 7},
            "help"]}}]}]})",
                              "corner.json", nullptr, &errors));
    SceneObject* corner = world.ActiveScene()->FindRoot("Corner");
    ASSERT_NE(corner, nullptr);
    auto* probe = corner->GetComponent<LinkListProbe>();
    ASSERT_NE(probe, nullptr);
    ASSERT_EQ(probe->links.size(), 1u) << "the two bad entries are left out";
    EXPECT_EQ(probe->links[0], (DataMapping<std::string, std::string>{"privacy", "privacy-page"}));
    // One error each: 7 is no string, and "help" is no object with a key and data.
    EXPECT_EQ(errors.size(), 2u);

    const Json written = SceneFile::Write(*corner)["components"][0]["fields"]["links"];
    EXPECT_EQ(written, Json::parse(R"([{"key": "privacy", "data": "privacy-page"}])"));
}

}  // namespace
}  // namespace Orvel::Core
