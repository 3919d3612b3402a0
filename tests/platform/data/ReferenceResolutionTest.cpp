#include <gtest/gtest.h>

#include "platform/data/SceneFile.h"
#include "tests/platform/data/DataFixture.h"

namespace Orvel::DataTest {
namespace {

// References resolve by name path from a root of the file. Of several roots of one name the first
// that has the rest of the path is taken; below a root each name picks the first child of that
// name, as SceneObject::Find does.
class ReferenceResolutionTest : public DataFixture {};

TEST_F(ReferenceResolutionTest, TakesTheFirstRootOfANameThatHasTheRestAndTheFirstChildOfEachName) {
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadSceneText(world, R"({"objects": [
        {"name": "Holder", "components": [{"type": "DataProbe", "fields": {
            "target": "Twin/Kid", "targets": ["Twin", "/Twin/Kid/Toy", "Twin/Kid/"]}}]},
        {"name": "Twin"},
        {"name": "Twin", "children": [{"name": "Kid", "children": [{"name": "Toy"}]}, {"name": "Kid"}]}]})",
                              "twins.json", nullptr, &errors));
    EXPECT_TRUE(errors.empty()) << errors.front();
    const auto& roots = world.ActiveScene()->Roots();
    ASSERT_EQ(roots.size(), 3u);
    SceneObject* firstTwin = roots[1].get();
    SceneObject* secondTwin = roots[2].get();
    SceneObject* firstKid = secondTwin->Children()[0].get();
    DataProbe* p = Probe("Holder");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->target.Get(), firstKid);
    ASSERT_EQ(p->targets.size(), 3u);
    EXPECT_EQ(p->targets[0].Get(), firstTwin);
    EXPECT_EQ(p->targets[1].Get(), firstKid->Children()[0].get()) << "a leading slash is the same path";
    EXPECT_EQ(p->targets[2].Get(), firstKid) << "a trailing slash is the same path";
}

TEST_F(ReferenceResolutionTest, APathBelowTheFirstChildOfANameDoesNotLookAtItsNamesakes) {
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadSceneText(world, R"({"objects": [
        {"name": "Holder", "components": [{"type": "DataProbe", "fields": {"target": "Room/Shelf/Cup"}}]},
        {"name": "Room", "children": [{"name": "Shelf"}, {"name": "Shelf", "children": [{"name": "Cup"}]}]}]})",
                              "shelves.json", nullptr, &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "shelves.json: object 'Holder', component 'DataProbe', field 'target': reference "
                         "'Room/Shelf/Cup' resolves to nothing");
}

}  // namespace
}  // namespace Orvel::DataTest
