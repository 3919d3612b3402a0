/*
 * Loads physics components from scene text and checks them by their fields, by point queries and
 * by stepping the world. Load gathers the loader's messages in errors, and tests compare these
 * with the exact wording or with the part that names object, component and field. Further tests
 * write fields into a live collider through its registry entry and copy a loaded object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/AssetCatalogue.h"
#include "platform/data/Instantiate.h"
#include "platform/scene/Layers.h"
#include "tests/platform/data/FieldCaseKit.h"
#include "tests/platform/physics/PhysicsTestKit.h"

namespace Orvel {
namespace {

using Testing::FieldCase;

class PhysicsDataTest : public ::testing::Test {
protected:
    // The messages go to the fixture's errors, so a test that loads more than once clears the list
    // in between.
    bool Load(const std::string& text) { return LoadSceneText(world, text, "yard.json", nullptr, &errors); }
    SceneObject* Root(const std::string& name) { return world.ActiveScene()->FindRoot(name); }

    std::vector<std::string> journal;
    // Like the journal, this list is declared before the world, so it is destroyed after it.
    std::vector<std::string> errors;
    TestWorld world;
};

// Each row gives a component type, one of its fields and the JSON value to load. Two rows add a
// check through the typed getter; its cast is valid only because the row names that component
// type.
const FieldCase kPhysicsFields[] = {
    {"Rigidbody", "bodyType", R"("Kinematic")"},
    {"Rigidbody", "gravityScale", "0.5"},
    {"Rigidbody", "freezeRotation", "true"},
    {"Rigidbody", "simulated", "false"},
    {"Rigidbody", "mass", "2.5"},
    {"Rigidbody", "linearDamping", "0.25"},
    {"Rigidbody", "angularDamping", "0.5"},
    {"BoxCollider", "size", "[2, 3]", "", [](Component& c) { EXPECT_EQ(static_cast<BoxCollider&>(c).Size(), Vec2(2, 3)); }},
    {"BoxCollider", "offset", "[1, -1]"},
    {"BoxCollider", "isTrigger", "true", "", [](Component& c) { EXPECT_TRUE(static_cast<Collider&>(c).IsTrigger()); }},
    {"BoxCollider", "friction", "0.75"},
    {"BoxCollider", "bounciness", "0.5"},
    {"CircleCollider", "radius", "1.5"},
    {"CircleCollider", "offset", "[0, 2]"},
    {"CircleCollider", "isTrigger", "true"},
    {"CircleCollider", "friction", "0"},
    {"CircleCollider", "bounciness", "1"},
    {"PolygonCollider", "points", "[[0, 0], [2, 0], [0, 2]]"},
    {"PolygonCollider", "offset", "[1, 1]"},
    {"PolygonCollider", "isTrigger", "true"},
    {"PolygonCollider", "friction", "1"},
    {"PolygonCollider", "bounciness", "0.25"},
    {"EdgeCollider", "points", "[[-2, 0], [0, 1], [2, 0]]"},
    {"EdgeCollider", "offset", "[0, -1]"},
    {"EdgeCollider", "isTrigger", "true"},
    {"EdgeCollider", "friction", "0.125"},
    {"EdgeCollider", "bounciness", "0.5"},
};

TEST_F(PhysicsDataTest, EveryBodyAndColliderFieldLoadsFromData) {
    for (const FieldCase& c : kPhysicsFields) Testing::ExpectFieldLoads(world, c);
    // The table is also checked against the five types themselves, so a field added to one of them
    // needs a row here.
    Testing::ExpectEveryFieldHasACase(kPhysicsFields,
                                      {"Rigidbody", "BoxCollider", "CircleCollider", "PolygonCollider", "EdgeCollider"});
}

TEST_F(PhysicsDataTest, ShapesFromDataAreInTheWorldWhereTheDataPutsThem) {
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "Crate", "transform": {"position": [10, 0]},
         "components": [{"type": "BoxCollider", "fields": {"size": [1, 1], "offset": [3, 0]}}]},
        {"name": "Ball", "transform": {"position": [20, 0]},
         "components": [{"type": "CircleCollider", "fields": {"radius": 2, "offset": [0, 4]}}]},
        {"name": "Ramp", "transform": {"position": [30, 0]},
         "components": [{"type": "PolygonCollider", "fields": {"points": [[0, 0], [4, 0], [0, 4]]}}]}]})"));
    EXPECT_THAT(errors, ::testing::IsEmpty());
    struct Probe {
        Vec2 point;
        const char* hit;  // null: nothing there
    };
    // Crate: 10 + 3 puts the unit box at 12.5 to 13.5. Ball: centre (20, 4) and radius 2 cover y
    // from 2 to 6, so 5.5 is inside and 0 is not. Ramp: inside means x - 30 + y of at most 4; (31,
    // 1) gives 2, (33, 3) gives 6.
    const Probe probes[] = {
        {{13, 0}, "Crate"}, {{10, 0}, nullptr},   // the box sits at its offset, not at the object
        {{20, 5.5f}, "Ball"}, {{20, 0}, nullptr}, // the radius reaches past the default's
        {{31, 1}, "Ramp"},  {{33, 3}, nullptr},   // the triangle, not the default square
    };
    for (const Probe& p : probes) {
        Collider* found = Physics::OverlapPoint(p.point);
        // A null hit becomes an empty string on both sides, as comparing a string with a null
        // pointer is undefined.
        EXPECT_EQ(found ? found->GetObject().Name() : "", p.hit ? p.hit : "") << p.point.x << "," << p.point.y;
    }
}

TEST_F(PhysicsDataTest, ATriggerAndAKinematicBodyFromDataMeet) {
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "Zone", "components": [{"type": "BoxCollider", "fields": {"size": [2, 2], "isTrigger": true}}]},
        {"name": "Toy", "transform": {"position": [5, 0]},
         "components": [{"type": "Rigidbody", "fields": {"bodyType": "Kinematic"}},
                        {"type": "CircleCollider", "fields": {"radius": 0.25}}]}]})"));
    EXPECT_THAT(errors, ::testing::IsEmpty());
    SceneObject* zone = Root("Zone");
    SceneObject* toy = Root("Toy");
    ASSERT_TRUE(zone && toy);
    Testing::AddJournal(*zone, journal);
    // The zone reaches from -1 to 1 and the toy is at 5, so this step must report nothing.
    world.Step(1, 0.02f);
    EXPECT_THAT(journal, ::testing::IsEmpty());
    // At 0.5 with radius 0.25 the toy lies wholly inside the zone. The enter call comes with the
    // step that follows, and only the zone has a journal to record it.
    toy->GetTransform().SetPosition({0.5f, 0, 0});
    world.Step(1, 0.02f);
    EXPECT_THAT(journal, ::testing::ElementsAre("Zone.enter:Toy"));
}

// Three bodies stand 5 units apart so that they cannot touch, and each differs from the defaults
// in one setting.
TEST_F(PhysicsDataTest, BodySettingsFromDataGovernTheSimulation) {
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "Floating", "components": [{"type": "Rigidbody", "fields": {"gravityScale": 0}},
                                            {"type": "BoxCollider"}]},
        {"name": "Falling", "transform": {"position": [5, 0]},
         "components": [{"type": "Rigidbody", "fields": {"mass": 3}}, {"type": "BoxCollider"}]},
        {"name": "Asleep", "transform": {"position": [10, 0]},
         "components": [{"type": "Rigidbody", "fields": {"simulated": false}}, {"type": "BoxCollider"}]}]})"));
    EXPECT_THAT(errors, ::testing::IsEmpty());
    // In 0.2 s a free body falls about 0.5 * 9.81 * 0.04 = 0.196, clear of the 0.1 asked for
    // below.
    world.Step(10, 0.02f);
    EXPECT_FLOAT_EQ(Root("Floating")->GetTransform().Position().y, 0);
    EXPECT_LT(Root("Falling")->GetTransform().Position().y, -0.1f);
    // The default box has area 1 and would give mass 1, so 3 can only come from the data.
    EXPECT_FLOAT_EQ(Root("Falling")->GetComponent<Rigidbody>()->Mass(), 3) << "a fixed mass, not the box's area";
    EXPECT_FLOAT_EQ(Root("Asleep")->GetTransform().Position().y, 0);
    EXPECT_EQ(Physics::OverlapPoint({10, 0}), nullptr) << "a body that is not simulated is not found";
}

// Reads one field into a component that is already live, as an animation or an editor would.
class LiveReader final : public FieldReader {
public:
    // Keeps a reference to the catalogue, which must outlive the reader.
    explicit LiveReader(AssetCatalogue& assets) : assets_(assets) {}
    // Stores a copy, since the view may point at text that is gone after the call.
    void Error(std::string_view message) override { errors.emplace_back(message); }
    // Deferred work is for references to other objects; offset and size have none, so a call here
    // fails the test.
    void Defer(std::string, std::function<std::string(SceneObject&)>) override { ADD_FAILURE() << "no references here"; }
    AssetCatalogue& Assets() override { return assets_; }
    // The index calls do nothing, as this test checks the number of errors and not their paths.
    void PushIndex(size_t) override {}
    void PopIndex() override {}
    std::vector<std::string> errors;

private:
    AssetCatalogue& assets_;
};

TEST_F(PhysicsDataTest, AFieldSetOnALiveColliderRebuildsItsShape) {
    auto& crate = Testing::MakeBox(world, "Crate", {0, 0}, {1, 1});
    auto& box = *crate.GetComponent<BoxCollider>();
    // The test means something only if the shape already exists in the physics world before the
    // fields are written.
    ASSERT_TRUE(box.IsInWorld());
    const ComponentTypeEntry* entry = ComponentRegistry::Global().Find<BoxCollider>();
    ASSERT_NE(entry, nullptr);
    LiveReader reader(world.GetModule<AssetCatalogue>());
    // Written through the registry's read functions, as loading does, instead of the setters.
    // Offset 4 and size 2 put the box at 3 to 5.
    ASSERT_TRUE(entry->FindField("offset")->read(box, Json::parse("[4, 0]"), reader));
    ASSERT_TRUE(entry->FindField("size")->read(box, Json::parse("[2, 2]"), reader));
    EXPECT_EQ(Physics::OverlapPoint({0, 0}), nullptr);
    // With the old size of 1 the box would end at 4.5, so a hit at 4.9 needs both the new offset
    // and the new size.
    EXPECT_EQ(Physics::OverlapPoint({4.9f, 0}), &box);

    // A refused value leaves the shape as it was.
    EXPECT_FALSE(entry->FindField("size")->read(box, Json::parse(R"("big")"), reader));
    EXPECT_EQ(reader.errors.size(), 1u);
    EXPECT_EQ(box.Size(), Vec2(2, 2));
}

TEST_F(PhysicsDataTest, ACopyOfALoadedObjectHasTheSameShapeWhereItIsPut) {
    ASSERT_TRUE(Load(R"({"objects": [{"name": "Crate",
        "components": [{"type": "BoxCollider", "fields": {"size": [1, 1], "offset": [3, 0], "isTrigger": true}}]}]})"));
    SceneObject* copy = &Instantiate(*Root("Crate"), Vec3{0, 10, 0}, 0);
    // The copy stands at (0, 10) and keeps the offset of 3, so its shape is at (3, 10); the
    // original's stays at (3, 0).
    Collider* found = Physics::OverlapPoint({3, 10});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(&found->GetObject(), copy);
    EXPECT_TRUE(found->IsTrigger());
}

TEST_F(PhysicsDataTest, LayersAreGivenByNumberOrByName) {
    // An unknown layer name does not fail the load: Cloud is still created, on layer 0, and one
    // message is recorded.
    ASSERT_TRUE(Load(R"({"objects": [{"name": "Floor", "layer": "Ground"}, {"name": "Wall", "layer": 5},
                                     {"name": "Cloud", "layer": "Sky"}]})"));
    EXPECT_EQ(Root("Floor")->Layer(), Layers::NameToLayer("Ground"));
    EXPECT_EQ(Root("Floor")->Layer(), 8);
    EXPECT_EQ(Root("Wall")->Layer(), 5);
    EXPECT_EQ(Root("Cloud")->Layer(), 0);
    EXPECT_THAT(errors, ::testing::ElementsAre("yard.json: object 'Cloud': no layer is named 'Sky'; layer 0 used"));
}

TEST_F(PhysicsDataTest, AMisspeltFieldIsNamedWithItsObjectAndComponent) {
    ASSERT_TRUE(Load(R"({"objects": [{"name": "Crate",
        "components": [{"type": "BoxCollider", "fields": {"sise": [2, 2], "offset": [1, 0]}}]}]})"));
    EXPECT_THAT(errors, ::testing::ElementsAre(
                            "yard.json: object 'Crate', component 'BoxCollider', field 'sise': unknown field; ignored"));
    auto* box = Root("Crate")->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The misspelt field changes nothing, so the size keeps its default.
    EXPECT_EQ(box->Size(), Vec2(1, 1));
    EXPECT_EQ(box->Offset(), Vec2(1, 0)) << "the rest of the component loads";
}

// A refused value costs only its own field: the load still succeeds, one error is recorded and the
// component keeps its default. In the polygon case the error points at the faulty element, [1] at
// index 1, which has one number instead of two.
TEST_F(PhysicsDataTest, AWrongValueIsNamedAndTheSetterIsNotCalled) {
    struct Case {
        const char* component;
        const char* error;
    };
    const Case cases[] = {
        {R"({"type": "Rigidbody", "fields": {"bodyType": "Floating"}})",
         "object 'Crate', component 'Rigidbody', field 'bodyType': unknown enum name 'Floating'"},
        {R"({"type": "BoxCollider", "fields": {"size": "big"}})",
         "object 'Crate', component 'BoxCollider', field 'size': expected a 2-vector"},
        {R"({"type": "PolygonCollider", "fields": {"points": [[0, 0], [1], [0, 1]]}})",
         "object 'Crate', component 'PolygonCollider', field 'points[1]': expected a 2-vector"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        errors.clear();
        ASSERT_TRUE(Load(std::string(R"({"objects": [{"name": "Crate", "components": [)") + c.component + "]}]}"));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        SceneObject* crate = Root("Crate");
        // A case has just one component, so at most one of these checks runs; the polygon case is
        // covered by its message alone.
        if (auto* body = crate->GetComponent<Rigidbody>()) {
            EXPECT_EQ(body->GetBodyType(), BodyType::Dynamic);
        }
        if (auto* box = crate->GetComponent<BoxCollider>()) {
            EXPECT_EQ(box->Size(), Vec2(1, 1));
        }
        // The crate is destroyed and the world stepped before the next case, which loads another
        // object of the same name and looks it up by that name.
        world.Destroy(*crate);
        world.Step();
    }
}

}  // namespace
}  // namespace Orvel
