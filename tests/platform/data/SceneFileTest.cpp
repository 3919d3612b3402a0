/*
 * Checks scene loading from end to end: JSON from text or from a file becomes objects in the
 * world, and the tests read the fields of their probe components to see what arrived. Mistakes in
 * the data come back through two channels, the world's log and an optional list of errors, and
 * most tests of single messages use the list. Text that is not JSON or has no object list is
 * refused whole, while a mistake further inside costs only the part it is in. Writing is tested by
 * loading the written data into a second world, and registered scenes by loading them by name.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "tests/platform/data/DataFixture.h"

namespace Orvel::DataTest {
namespace {

class SceneFileTest : public DataFixture {};

TEST_F(SceneFileTest, LoadsEveryKindOfFieldFromAFileRegisteredAsAScene) {
    // Registering only ties the name to the path; the objects appear with the LoadScene call that
    // follows.
    RegisterSceneFile(world, "Farm", ScenePath("Farm"));
    ASSERT_NE(world.LoadScene("Farm"), nullptr);
    // Checked first, because a refused field would otherwise show up below only as a puzzling
    // default value.
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);

    SceneObject* farm = Root("Farm");
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(farm->Layer(), 3);
    EXPECT_EQ(farm->GetTransform().LocalPosition(), Vec3(1, 2, 0.5f));
    EXPECT_FLOAT_EQ(farm->GetTransform().LocalRotation(), 90);
    EXPECT_EQ(farm->GetTransform().LocalScale(), Vec3(2, 2, 1));
    SceneObject* door = farm->Find("Barn/Door");
    ASSERT_NE(door, nullptr);
    // The door is inactive, yet Find reaches it by path and it can be the target of a reference
    // further down.
    EXPECT_FALSE(door->ActiveSelf());

    DataProbe* p = farm->GetComponent<DataProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, 12);
    EXPECT_FLOAT_EQ(p->speed, 2.25f);
    EXPECT_EQ(p->label, "barn");
    EXPECT_EQ(p->offset, Vec2(1, 2));
    EXPECT_EQ(p->point, Vec3(1, 2, 3));
    EXPECT_EQ(p->tint, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(p->mood, EMood::Happy);
    EXPECT_EQ(p->names, (std::vector<std::string>{"hay", "corn"}));
    EXPECT_EQ(p->moods, (std::vector<EMood>{EMood::Sleepy, EMood::Calm}));
    ASSERT_TRUE(p->sprite);
    EXPECT_EQ(p->sprite->name, "Apple");

    // References, including one to an object further down the file.
    SceneObject* pond = Root("Pond");
    ASSERT_NE(pond, nullptr);
    EXPECT_EQ(p->target.Get(), door);
    EXPECT_EQ(p->buddy.Get(), pond->GetComponent<DataProbe>());
    EXPECT_EQ(p->pivot.Get(), &farm->Find("Barn")->GetTransform());
    ASSERT_EQ(p->targets.size(), 2u);
    EXPECT_EQ(p->targets[0].Get(), pond);
    EXPECT_EQ(p->targets[1].Get(), farm->Find("Barn"));
    EXPECT_TRUE(p->buddySetAtCreate) << "references resolve before any creation call";
    // The two probes refer to each other, so no order of loading the objects could satisfy both;
    // references have to wait until the objects exist.
    EXPECT_EQ(pond->GetComponent<DataProbe>()->buddy.Get(), p);

    // The pond's probe is disabled in data: created, not enabled.
    DataProbe* pondProbe = pond->GetComponent<DataProbe>();
    EXPECT_FALSE(pondProbe->Enabled());
    EXPECT_EQ(pondProbe->created, 1);
    EXPECT_EQ(pondProbe->enabled, 0);
    EXPECT_EQ(p->created, 1);
    EXPECT_EQ(p->enabled, 1);

    // Inherited fields are set through the derived type.
    auto* derived = pond->GetComponent<DerivedProbe>();
    ASSERT_NE(derived, nullptr);
    EXPECT_FLOAT_EQ(derived->weight, 4);
    EXPECT_EQ(p->listener.Get(), static_cast<IListener*>(derived)) << "references to an interface";
    EXPECT_EQ(derived->extra, 2);

    // Actions call the operations the target's type lists.
    EXPECT_TRUE(p->onTap.Invoke());
    EXPECT_EQ(pondProbe->added, 4);
    // The steps reach different probes: one pings the pond's, another leaves its text in the
    // farm's own lastLabel.
    for (const Action& a : p->steps) EXPECT_TRUE(a.Invoke());
    EXPECT_EQ(pondProbe->pings, 1);
    EXPECT_EQ(p->lastLabel, "moo");
}

// No "fields" member at all is valid data: plain values stay as the component's constructor left
// them, and references and actions stay empty.
TEST_F(SceneFileTest, FieldsLeftOutKeepTheirDefaults) {
    ASSERT_TRUE(LoadSceneText(world, R"({"objects": [{"name": "A", "components": [{"type": "DataProbe"}]}]})", "a.json"));
    DataProbe* p = Probe("A");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 3);
    EXPECT_EQ(p->offset, Vec2(0.5f, -0.5f));
    EXPECT_EQ(p->label, "none");
    EXPECT_FALSE(p->target);
    EXPECT_FALSE(p->onTap.IsSet());
}

TEST_F(SceneFileTest, TextThatIsNotJsonIsRefusedWholeWithLineAndColumn) {
    const char* text = "{\"objects\": [\n  {\"name\": \"A\"},\n  {\"name\": tru}\n]}";
    EXPECT_FALSE(LoadSceneText(world, text, "broken.json"));
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "broken.json:3:"));
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "not valid JSON"));
    EXPECT_EQ(Root("A"), nullptr) << "nothing of a broken file is loaded";
}

TEST_F(SceneFileTest, LineAndColumnPointAtTheFault) {
    std::vector<std::string> errors;
    EXPECT_FALSE(LoadSceneText(world, "{\"objects\": [\n\n    @]}", "at.json", nullptr, &errors));
    ASSERT_EQ(errors.size(), 1u);
    // rfind with start position 0 can match only at the beginning, so this asks whether the
    // message starts with the given text.
    EXPECT_EQ(errors[0].rfind("at.json:3:5: not valid JSON", 0), 0u) << errors[0];
}

TEST_F(SceneFileTest, AMissingFileIsReported) {
    EXPECT_FALSE(LoadSceneFile(world, ScenePath("NoSuchScene")));
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "NoSuchScene.json: no such file"));
}

TEST_F(SceneFileTest, JsonWithoutAnObjectListIsRefused) {
    // A list, a bare number, "objects" of the wrong type and a missing "objects" all have to end
    // in the same message.
    for (const char* text : {"[]", "42", "{\"objects\": 3}", "{}"}) {
        // Without clearing, the message from an earlier round would satisfy the check for a later
        // one.
        world.log.Clear();
        EXPECT_FALSE(LoadSceneText(world, text, "shape.json")) << text;
        EXPECT_TRUE(world.log.Contains(LogLevel::Error, "shape.json: expected an object with a list of \"objects\""));
    }
}

// Each mistake gets one error naming file, object, component and field; the component's other
// fields and the rest of the file still load.
struct MistakeCase {
    // Free text with spaces; it becomes the test name after the characters that gtest refuses are
    // replaced.
    const char* what;
    // Spliced in as the last member of the object, so a row may close the list and add further
    // members of the object, as the rows with "colour" and "layer" do.
    const char* components;  // the "components" of object "Holder"
    const char* expected;
};

class SceneFileMistakeTest : public DataFixture, public ::testing::WithParamInterface<MistakeCase> {};

TEST_P(SceneFileMistakeTest, ReportsOneClearErrorAndLoadsTheRest) {
    const MistakeCase& c = GetParam();
    // The child "Kid" and the later object "After" are there for the rows to refer to; "After"
    // also shows that loading goes on past the faulty object.
    std::string text = std::string(R"({"objects": [{"name": "Holder", "children": [{"name": "Kid"}], "components": )") +
                       c.components + R"(}, {"name": "After", "components": [{"type": "DataProbe"}]}]})";
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadSceneText(world, text, "mistake.json", nullptr, &errors));
    // Exactly one error: a mistake must be neither swallowed nor reported again by a later stage
    // of the load.
    ASSERT_EQ(errors.size(), 1u) << c.what << ": " << (errors.empty() ? "" : errors[0] + " / " + errors.back());
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, c.expected));
    // The rest of the holder's probe and the next object loaded.
    DataProbe* p = Probe("Holder");
    ASSERT_NE(p, nullptr) << c.what;
    // The probe's default is 3, so a 5 shows that the field beside the mistake was really set.
    EXPECT_EQ(p->count, 5) << c.what;
    ASSERT_NE(Probe("After"), nullptr);
    EXPECT_NE(Root("Holder")->Find("Kid"), nullptr);
}

// Each row holds one mistake and a DataProbe whose count is 5, which the shared test relies on. An
// error inside a list names the index, as in moods[1]. Near misses are told apart: 'Holder/Nobody'
// resolves to nothing, while 'Holder/Kid' exists but carries no DataProbe. In the last row the
// stray count of 4 is reported and ignored, and the 5 under "fields" stands.
constexpr MistakeCase kMistakes[] = {
    {"unknown type", R"([{"type": "NoSuchThing"}, {"type": "DataProbe", "fields": {"count": 5}}])",
     "mistake.json: object 'Holder', component 'NoSuchThing': unknown component type"},
    {"unknown field", R"([{"type": "DataProbe", "fields": {"count": 5, "colour": 1}}])",
     "mistake.json: object 'Holder', component 'DataProbe', field 'colour': unknown field"},
    {"unknown enum name", R"([{"type": "DataProbe", "fields": {"count": 5, "mood": "Grumpy"}}])",
     "mistake.json: object 'Holder', component 'DataProbe', field 'mood': unknown enum name 'Grumpy' of EMood"},
    {"unknown enum name in a list", R"([{"type": "DataProbe", "fields": {"count": 5, "moods": ["Calm", "Grumpy"]}}])",
     "field 'moods[1]': unknown enum name 'Grumpy'"},
    {"wrong type", R"([{"type": "DataProbe", "fields": {"count": 5, "speed": "fast"}}])",
     "mistake.json: object 'Holder', component 'DataProbe', field 'speed': expected a number, got a string"},
    {"number for a bool", R"([{"type": "DataProbe", "fields": {"count": 5, "speed": 1, "flag": 1}}])",
     "field 'flag': expected a bool, got an integer"},
    {"short vector", R"([{"type": "DataProbe", "fields": {"count": 5, "offset": [1]}}])",
     "field 'offset': expected a 2-vector of 2 numbers"},
    {"reference to nothing", R"([{"type": "DataProbe", "fields": {"count": 5, "target": "Holder/Nobody"}}])",
     "mistake.json: object 'Holder', component 'DataProbe', field 'target': reference 'Holder/Nobody' resolves to nothing"},
    {"reference in a list to nothing", R"([{"type": "DataProbe", "fields": {"count": 5, "targets": ["Holder/Kid", "Gone"]}}])",
     "field 'targets[1]': reference 'Gone' resolves to nothing"},
    {"reference to a missing component", R"([{"type": "DataProbe", "fields": {"count": 5, "buddy": "Holder/Kid"}}])",
     "field 'buddy': reference 'Holder/Kid': no DataProbe on 'Holder/Kid'"},
    {"missing asset", R"([{"type": "DataProbe", "fields": {"count": 5, "sprite": "MissingPear"}}])",
     "mistake.json: object 'Holder', component 'DataProbe', field 'sprite': missing Sprite 'MissingPear': no file sprites/MissingPear.png"},
    {"missing template", R"([{"type": "DataProbe", "fields": {"count": 5, "spawn": "NoSuchTemplate"}}])",
     "field 'spawn': missing Template 'NoSuchTemplate'"},
    {"asset name leaving the content folder", R"([{"type": "DataProbe", "fields": {"count": 5, "spawn": "../scenes/Farm"}}])",
     "field 'spawn': missing Template '../scenes/Farm': not a valid asset name"},
    {"unknown operation", R"([{"type": "DataProbe", "fields": {"count": 5, "onTap": {"target": "After", "operation": "Jump"}}}])",
     "field 'onTap': reference 'After': no component with operation 'Jump' on 'After'"},
    {"wrong argument", R"([{"type": "DataProbe", "fields": {"count": 5, "onTap": {"target": "After", "operation": "Add", "argument": "x"}}}])",
     "field 'onTap': reference 'After': DataProbe.Add takes an integer"},
    {"action without target", R"([{"type": "DataProbe", "fields": {"count": 5, "onTap": {"operation": "Ping"}}}])",
     "field 'onTap': an action needs a \"target\""},
    {"unknown object key", R"([{"type": "DataProbe", "fields": {"count": 5}}], "colour": 3)",
     "mistake.json: object 'Holder': unknown key 'colour'"},
    {"bad layer", R"([{"type": "DataProbe", "fields": {"count": 5}}], "layer": 40)",
     "mistake.json: object 'Holder': \"layer\" must be an integer from 0 to 31"},
    {"bad transform", R"([{"type": "DataProbe", "fields": {"count": 5}}], "transform": {"position": "here"})",
     "object 'Holder', field 'transform.position': expected a 2- or 3-vector, got a string"},
    {"component without type", R"([{"fields": {}}, {"type": "DataProbe", "fields": {"count": 5}}])",
     "object 'Holder': a component needs a \"type\" name"},
    {"fields beside the type", R"([{"type": "DataProbe", "count": 4, "fields": {"count": 5}}])",
     "component 'DataProbe': unknown key 'count' (fields go under \"fields\")"},
};

INSTANTIATE_TEST_SUITE_P(Mistakes, SceneFileMistakeTest, ::testing::ValuesIn(kMistakes),
                         [](const ::testing::TestParamInfo<MistakeCase>& info) {
                             std::string name;
                             // Everything but letters and digits becomes an underscore, so
                             // "unknown type" turns into unknown_type. The cast is needed because
                             // isalnum is undefined for negative char values.
                             for (const char* c = info.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST_F(SceneFileTest, AFileWithEveryKindOfMistakeLoadsEverythingElse) {
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadSceneFile(world, ScenePath("Mistakes"), nullptr, &errors));
    // Messages start with the path exactly as it was passed to the loader, so the expected texts
    // are built from the same call.
    const std::string file = ScenePath("Mistakes");
    const std::vector<std::string> expected = {
        file + ": object 'UnknownType', component 'NoSuchThing': unknown component type; skipped",
        file + ": object 'UnknownField', component 'DataProbe', field 'colour': unknown field; ignored",
        file + ": object 'UnknownEnum', component 'DataProbe', field 'mood': unknown enum name 'Grumpy' of EMood",
        file + ": object 'WrongType', component 'DataProbe', field 'count': expected an integer, got a string",
        file + ": object 'MissingAsset', component 'DataProbe', field 'sprite': missing Sprite 'MissingPear': no file "
               "sprites/MissingPear.png",
        file + ": object 'BadReference', component 'DataProbe', field 'target': reference 'Nowhere/Gone' resolves to "
               "nothing",
    };
    // The whole list is compared, so an extra, missing or reordered error fails as well.
    EXPECT_EQ(errors, expected);
    // WrongType is not in this list because its count is the very value that was refused; it is
    // checked on its own below.
    for (const char* name : {"UnknownType", "UnknownField", "UnknownEnum", "BadReference", "MissingAsset", "Good"}) {
        DataProbe* p = Probe(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->count, 5) << name;
        EXPECT_EQ(p->created, 1) << name;
    }
    EXPECT_EQ(Probe("WrongType")->count, 3) << "a refused value leaves the default";
    // The speed next to the refused count still comes from the data; its default would be 1.5.
    EXPECT_FLOAT_EQ(Probe("WrongType")->speed, 3);
}

TEST_F(SceneFileTest, WritingALoadedSceneGivesDataThatLoadsToTheSame) {
    ASSERT_TRUE(LoadSceneFile(world, ScenePath("Farm")));
    std::vector<const SceneObject*> roots;
    for (const auto& root : world.ActiveScene()->Roots()) roots.push_back(root.get());
    Json written = SceneFile::Write(roots);
    // A reference to a component is written as the path of the object that carries it, the same
    // form the loader reads.
    EXPECT_EQ(written["objects"][0]["components"][0]["fields"]["buddy"], Json("Pond"));
    // Enums are written by name, not by number, so the written file reads like one made by hand.
    EXPECT_EQ(written["objects"][0]["components"][0]["fields"]["mood"], Json("Happy"));
    EXPECT_FALSE(written["objects"][1]["components"][0]["fields"].contains("count")) << "defaults are left out";

    // A second, empty world makes sure that references in the written data cannot resolve to
    // objects of the first load. It needs its own content root so that asset fields find their
    // files.
    TestWorld other;
    other.GetModule<AssetCatalogue>().SetContentRoot(ContentRoot());
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadSceneText(other, written.dump(), "written.json", nullptr, &errors));
    EXPECT_TRUE(errors.empty()) << errors.front();
    std::vector<const SceneObject*> again;
    for (const auto& root : other.ActiveScene()->Roots()) again.push_back(root.get());
    // Comparing the two written forms covers every field the writer emits without listing them,
    // and it also needs the order of roots and components to survive the trip.
    EXPECT_EQ(SceneFile::Write(again), written);
}

TEST_F(SceneFileTest, AComponentThatCannotBeMadeIsLeftOut) {
    // Makes sure the type is registered; otherwise the load would report an unknown component type
    // and never try to make one.
    ASSERT_NE(ComponentRegistry::Global().Find("FragileProbe"), nullptr);
    // The switch is static and shared by all tests in the process. It is turned off right after
    // the load and before any ASSERT, since a failing ASSERT leaves the test at once and would
    // keep it on for the tests that follow.
    FragileProbe::fail = true;
    std::vector<std::string> errors;
    bool loaded = LoadSceneText(world, R"({"objects": [{"name": "A", "components": [
        {"type": "FragileProbe"}, {"type": "DataProbe", "fields": {"count": 8}}]}]})", "f.json", nullptr, &errors);
    FragileProbe::fail = false;
    ASSERT_TRUE(loaded);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "f.json: object 'A', component 'FragileProbe': could not be made: out of glue; skipped");
    // The component listed after the failed one is still made and gets its fields.
    EXPECT_EQ(Probe("A")->count, 8);
}

TEST_F(SceneFileTest, NestingTooDeepIsCutWithAnError) {
    std::string text = R"({"objects": [)";
    // One hundred nested objects add an object and a list each, about 200 levels of JSON. That
    // stays below the parser's own limit of 1024, so it is the scene loader's limit of 64 that has
    // to act.
    for (int i = 0; i < 100; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < 100; ++i) text += "]}";
    text += "]}";
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadSceneText(world, text, "deep.json", nullptr, &errors));
    // One error for the whole branch, although dozens of levels lie beyond the limit: what is
    // below the cut is not visited and reported level by level.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nested deeper than 64"), std::string::npos);
    EXPECT_NE(Root("n"), nullptr);
}

TEST_F(SceneFileTest, ScenesInAFolderRegisterByFileName) {
    // At least Farm and Mistakes are expected; the loose bound lets further scenes join the folder
    // without breaking the test.
    EXPECT_GE(RegisterSceneFolder(world, ContentRoot() + "/scenes"), 2);
    EXPECT_TRUE(world.HasScene("Farm"));
    EXPECT_TRUE(world.HasScene("Mistakes"));
    ASSERT_NE(world.LoadScene("Farm"), nullptr);
    EXPECT_NE(Root("Pond"), nullptr);
}

TEST_F(SceneFileTest, ObjectsOfASceneStillBeingBuiltWaitForTheWholeScene) {
    // Loading additively while another scene is active: calls run once the scene is whole.
    world.CreateObject("Existing");
    RegisterSceneFile(world, "Farm", ScenePath("Farm"));
    Scene* farm = world.LoadScene("Farm", LoadSceneMode::Additive);
    ASSERT_NE(farm, nullptr);
    // Looked up in the returned scene itself, since the load is additive and the world already
    // holds another scene.
    SceneObject* root = farm->FindRoot("Farm");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->ActiveInHierarchy());
    // Exactly one creation call, already made when LoadScene returns: waiting for the whole scene
    // neither drops the call nor repeats it.
    EXPECT_EQ(root->GetComponent<DataProbe>()->created, 1);
}

}  // namespace
}  // namespace Orvel::DataTest
