/*
 * Looks components up by type from a small tree: on the object, down through its children and up
 * through its parents. SetUp gives the objects tags with distinct ids, and Ids turns a result list
 * into numbers, so one comparison covers both which components were found and their order. The
 * last two tests remove components, to show when a look-up stops finding them.
 */
#include <gtest/gtest.h>

#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

struct Tag : Component {
    int id = 0;
};
struct OtherTag : Tag {};

class LookupTest : public testing::Test {
protected:
    // root(1) -> a(2) -> a1(3)
    //         -> b [inactive](4)
    //         -> c(5)
    TestWorld world;
    // The members build on one another: the world, then the root, then its children, and their
    // order here sets the order look-ups return.
    SceneObject& root = world.CreateObject("root");
    SceneObject& a = root.CreateChild("a");
    SceneObject& a1 = a.CreateChild("a1");
    SceneObject& b = root.CreateChild("b");
    SceneObject& c = root.CreateChild("c");

    void SetUp() override {
        a.AddComponent<Tag>().id = 2;
        a1.AddComponent<Tag>().id = 3;
        b.AddComponent<Tag>().id = 4;
        c.AddComponent<OtherTag>().id = 5;
        // Only b itself is switched off, so look-ups for active objects skip id 4.
        b.SetActive(false);
    }

    std::vector<int> Ids(const std::vector<Tag*>& tags) {
        std::vector<int> ids;
        for (Tag* t : tags) ids.push_back(t->id);
        return ids;
    }
};

TEST_F(LookupTest, ChildrenDepthFirstInChildOrder) {
    std::vector<Tag*> active, all;
    // By default inactive objects are skipped; passing true brings b's 4 back in its place between
    // 3 and 5.
    root.GetComponentsInChildren<Tag>(active);
    root.GetComponentsInChildren<Tag>(all, true);
    EXPECT_EQ(Ids(active), (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(Ids(all), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(root.GetComponentInChildren<Tag>()->id, 2);
    EXPECT_EQ(b.GetComponentInChildren<Tag>(), nullptr);
    EXPECT_EQ(b.GetComponentInChildren<Tag>(true)->id, 4);
}

TEST_F(LookupTest, ParentsFromSelfUpward) {
    root.AddComponent<Tag>().id = 1;
    EXPECT_EQ(a1.GetComponentInParent<Tag>()->id, 3);
    std::vector<Tag*> up;
    a1.GetComponentsInParent<Tag>(up);
    EXPECT_EQ(Ids(up), (std::vector<int>{3, 2, 1}));
}

TEST_F(LookupTest, ByDerivedAndBaseType) {
    EXPECT_EQ(c.GetComponent<Tag>()->id, 5);
    // The base type finds a derived tag, but not the other way round.
    EXPECT_EQ(a.GetComponent<OtherTag>(), nullptr);
}

TEST_F(LookupTest, RemovedComponentIsNotFoundAfterTheFrame) {
    world.Destroy(*a1.GetComponent<Tag>());
    world.Step();
    EXPECT_EQ(a1.GetComponent<Tag>(), nullptr);
}

// Removed at once, a component is found by no look-up by type, though it is freed only at the
// end of the frame; removed the ordinary way, it is found until then.
TEST_F(LookupTest, AComponentRemovedAtOnceIsHiddenFromEveryLookUp) {
    Tag& hidden = *a1.GetComponent<Tag>();
    world.DestroyImmediate(hidden);
    // Taken after the removal: the component still exists, and only look-ups pass over it.
    const Ref<Tag> still(&hidden);
    std::vector<Tag*> inChildren, inParents, onObject;
    root.GetComponentsInChildren<Tag>(inChildren, true);
    a1.GetComponentsInParent<Tag>(inParents);
    a1.GetComponents<Tag>(onObject);
    EXPECT_EQ(Ids(inChildren), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(Ids(inParents), (std::vector<int>{2}));
    EXPECT_TRUE(onObject.empty());
    EXPECT_EQ(a1.GetComponent<Tag>(), nullptr);
    // With a1's own tag hidden the search climbs on to a.
    EXPECT_EQ(a1.GetComponentInParent<Tag>()->id, 2);
    EXPECT_EQ(a.GetComponentInChildren<Tag>()->id, 2);
    EXPECT_TRUE(still) << "freed only at the end of the frame";
    EXPECT_FALSE(hidden.IsActiveAndEnabled());

    world.Destroy(*c.GetComponent<Tag>());
    EXPECT_EQ(c.GetComponent<Tag>()->id, 5) << "an ordinary removal waits for the end of the frame";
    world.Step();
    EXPECT_FALSE(still);
    EXPECT_EQ(c.GetComponent<Tag>(), nullptr);
}

}  // namespace
}  // namespace Orvel
