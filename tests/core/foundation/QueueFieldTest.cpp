/*
 * Checks that queue fields take their candidates from scene data, written either as a bare list or
 * as an object that also sets the refill switch. Registration ties each field name to a member,
 * loading fills the candidates, and the test then draws from them, copies the object and writes it
 * back. The candidates are saved data; the queue drawn from is run-time state that starts empty.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/foundation/QueueField.h"
#include "core/foundation/Queues.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneFile.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {

// A component whose candidates are set in the scene.
class QueueProbe : public Component {
public:
    QueueInt sizes;
    QueueSceneObject targets;
    QueueTransform places;
};

// These names must match the keys in the scene text, and a load error quotes them.
ORVEL_REGISTER_COMPONENT(QueueProbe) {
    type.Field("sizes", &QueueProbe::sizes);
    type.Field("targets", &QueueProbe::targets);
    type.Field("places", &QueueProbe::places);
}

namespace {

TEST(QueueField, CandidatesAndRefillComeFromTheSceneAndCopiesStartFresh) {
    TestWorld world;
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadSceneText(world, R"({"objects": [{"name": "Spawner",
        "components": [{"type": "QueueProbe", "fields": {
            "sizes": [1, 2, 3],
            "targets": {"data": ["Spawner/A", "Spawner/B"], "autoRefill": false},
            "places": ["Spawner/B"]}}],
        "children": [{"name": "A"}, {"name": "B"}]}]})",
                              "spawner.json", nullptr, &errors));
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    SceneObject* spawner = world.ActiveScene()->FindRoot("Spawner");
    ASSERT_NE(spawner, nullptr);
    auto* probe = spawner->GetComponent<QueueProbe>();
    ASSERT_NE(probe, nullptr);

    EXPECT_EQ(probe->sizes.Data(), (std::vector<int>{1, 2, 3}));
    // A bare list leaves the refill switch at its default, which is on.
    EXPECT_TRUE(probe->sizes.autoRefill);
    EXPECT_EQ(probe->sizes.GetQueueSize(), 0);
    std::set<int> drawn;
    // Three draws from three candidates must give each once, in whatever order.
    for (int i = 0; i < 3; ++i) drawn.insert(probe->sizes.Fetch());
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));

    ASSERT_EQ(probe->targets.DataCount(), 2);
    EXPECT_FALSE(probe->targets.autoRefill);
    // The paths name children that come later in the text than this component, so they must be
    // resolved after the children exist.
    EXPECT_EQ(probe->targets.Data()[0].Get(), spawner->Find("A"));
    EXPECT_EQ(probe->targets.Data()[1].Get(), spawner->Find("B"));
    ASSERT_EQ(probe->places.DataCount(), 1);
    EXPECT_EQ(probe->places.Fetch().Get(), &spawner->Find("B")->GetTransform());

    // A copy's references point into the copy; its queue starts empty.
    SceneObject& copy = Instantiate(*spawner);
    auto* copied = copy.GetComponent<QueueProbe>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->targets.DataCount(), 2);
    EXPECT_EQ(copied->targets.Data()[0].Get(), copy.Find("A"));
    EXPECT_FALSE(copied->targets.autoRefill);
    EXPECT_EQ(copied->sizes.GetQueueSize(), 0);

    const Json written = SceneFile::Write(*spawner)["components"][0]["fields"];
    // The default switch goes back to the short form, while the one turned off needs the object
    // form to keep it.
    EXPECT_EQ(written["sizes"], Json::array({1, 2, 3}));
    EXPECT_EQ(written["targets"]["autoRefill"], Json(false));
}

TEST(QueueField, AValueThatIsNoListIsReportedWithTheField) {
    TestWorld world;
    std::vector<std::string> errors;
    LoadSceneText(world, R"({"objects": [{"name": "Spawner",
        "components": [{"type": "QueueProbe", "fields": {"sizes": 4}}]}]})",
                  "spawner.json", nullptr, &errors);
    // One fault gives one error, and it must name both field and component so that the spot in the
    // data can be found.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sizes"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("QueueProbe"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace Orvel::Core
