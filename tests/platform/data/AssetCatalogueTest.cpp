/*
 * Covers how assets are looked up by name, shared and refused, and how registered component types
 * expose defaults, inherited fields and named operations. The catalogue tests go through the
 * fixture's world and mostly use FakeSprite, whose static counter reveals each run of its loader.
 * The registry tests read the global registry, and need a world only where an operation must be
 * invoked on a live component.
 */
#include <gtest/gtest.h>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "tests/platform/data/DataFixture.h"

namespace Orvel::DataTest {
namespace {

class AssetCatalogueTest : public DataFixture {};

TEST_F(AssetCatalogueTest, EachAssetIsLoadedOnceAndShared) {
    // The counter is static and other tests add to it, so only the difference from this starting
    // value means anything.
    int before = FakeSprite::loads;
    Asset<FakeSprite> a = Assets().Get<FakeSprite>("Pear");
    Asset<FakeSprite> b = Assets().Get<FakeSprite>("Pear");
    ASSERT_TRUE(a);
    EXPECT_EQ(a.Get(), b.Get());
    EXPECT_EQ(FakeSprite::loads - before, 1);
    // A failure is remembered too.
    std::string why;
    // The loader runs once for this name and the repeat is answered from memory: one run for Pear
    // plus one here makes the 2 below.
    EXPECT_FALSE(Assets().Get<FakeSprite>("MissingPlum", &why));
    EXPECT_FALSE(Assets().Get<FakeSprite>("MissingPlum"));
    EXPECT_EQ(FakeSprite::loads - before, 2);
    EXPECT_EQ(why, "no file sprites/MissingPlum.png");
}

TEST_F(AssetCatalogueTest, AnAssetAddedByHandWinsOverTheLoader) {
    auto mine = std::make_shared<const FakeSprite>(FakeSprite{"drawn in code"});
    // The loader rejects names beginning with "Missing", so a load without errors shows that the
    // added asset was used instead.
    Assets().Add<FakeSprite>("MissingStar", mine);
    ASSERT_TRUE(LoadSceneText(world, R"({"objects": [{"name": "A", "components": [
        {"type": "DataProbe", "fields": {"sprite": "MissingStar"}}]}]})", "a.json"));
    EXPECT_EQ(Probe("A")->sprite.Get(), mine.get());
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

TEST_F(AssetCatalogueTest, AnEnumerationValueNamesItsAsset) {
    Asset<FakeSprite> sleepy = Assets().Get<FakeSprite>(EMood::Sleepy);
    ASSERT_TRUE(sleepy);
    EXPECT_EQ(sleepy->name, "Sleepy");
    EXPECT_EQ(sleepy.Name(), "Sleepy");
}

// Must stay without a registered loader, since the test below expects exactly that refusal.
struct NoLoaderKind {};

TEST_F(AssetCatalogueTest, AKindWithoutALoaderSaysSo) {
    std::string why;
    EXPECT_FALSE(Assets().Get<NoLoaderKind>("x", &why));
    EXPECT_EQ(why, "no loader for this kind of asset");
}

TEST_F(AssetCatalogueTest, NamesCannotLeaveTheContentFolder) {
    // The names cover parent steps, an absolute path, an empty segment, a dot segment and a
    // backslash. The message shows they are refused for their form, not reported as missing files.
    for (const char* name : {"../x", "a/../../b", "/etc/passwd", "a//b", "./a", "a\\b"}) {
        std::string why;
        EXPECT_FALSE(Assets().Get<Template>(name, &why)) << name;
        EXPECT_EQ(why, "not a valid asset name") << name;
    }
}

TEST(ComponentRegistryTest, DefaultsAreTheValuesOfAFreshComponent) {
    const ComponentTypeEntry* entry = ComponentRegistry::Global().Find("DataProbe");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->FindField("count")->defaultValue, Json(3));
    // Defaults are held in the form data uses: a vector as an array, an enumeration as its name,
    // an empty reference as null.
    EXPECT_EQ(entry->FindField("offset")->defaultValue, Json::parse("[0.5, -0.5]"));
    EXPECT_EQ(entry->FindField("mood")->defaultValue, Json("Calm"));
    EXPECT_EQ(entry->FindField("target")->defaultValue, Json(nullptr));
    EXPECT_EQ(entry->FindField("count")->kind, FieldKind::Int);
    EXPECT_EQ(entry->FindField("steps")->kind, FieldKind::List);
    EXPECT_EQ(entry->FindField("nothing"), nullptr);
}

TEST(ComponentRegistryTest, ADerivedTypeHasItsBasesFieldsAndItsOwn) {
    const ComponentTypeEntry* entry = ComponentRegistry::Global().Find("DerivedProbe");
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->FindField("weight"), nullptr);
    ASSERT_NE(entry->FindField("extra"), nullptr);
    // The 2 comes from OtherProbe's initializer, reached through the derived type's Inherit call.
    EXPECT_EQ(entry->FindField("weight")->defaultValue, Json(2.0f));
}

TEST(ComponentRegistryTest, OperationsAreCalledByNameWithTheirArgument) {
    TestWorld world;
    auto& probe = world.CreateObject("p").AddComponent<DataProbe>();
    ComponentRegistry& registry = ComponentRegistry::Global();
    std::string error;
    EXPECT_TRUE(registry.Invoke(probe, "Add", 5, &error));
    EXPECT_EQ(probe.added, 5);
    // Both a wrong argument type and an unknown name are refused without running Add, so the total
    // stays at 5.
    EXPECT_FALSE(registry.Invoke(probe, "Add", std::string("five"), &error));
    EXPECT_EQ(error, "DataProbe.Add takes an integer");
    EXPECT_FALSE(registry.Invoke(probe, "Fly", {}, &error));
    EXPECT_EQ(error, "DataProbe has no operation 'Fly'");
    EXPECT_EQ(probe.added, 5);
}

}  // namespace
}  // namespace Orvel::DataTest
