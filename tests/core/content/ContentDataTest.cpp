/*
 * Loads small pieces of scene JSON and checks how the content components read their fields and how
 * wrong values are reported. ContentData wraps the given objects in one inactive root, loads them
 * into a fresh world and collects the errors for the test to inspect. One test reads a full set of
 * valid fields back from the components, while the parameterised one puts wrong data in a single
 * field and expects one error about it. No world step is taken, so the checks see the values as
 * loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/content/ContentCloner.h"
#include "core/content/ContentPositioner.h"
#include "core/content/ContentsObject.h"
#include "core/content/ItemSpawnerBag.h"
#include "core/content/ItemSpawnerBox.h"
#include "core/content/ItemSpawnerCleanup.h"
#include "core/content/SelfClonableContent.h"
#include "core/content/Teleport.h"
#include "core/physics/PhysicsObject.h"
#include "platform/data/SceneFile.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {
namespace {

class ContentData : public ::testing::Test {
protected:
    // Takes a comma-separated list of JSON objects, which become the children of Place, so paths
    // inside the data start with "Place/". The file name is a label for the errors to quote. A
    // true result does not prove the data good: a refused field still lets the scene load and
    // leaves an entry in errors, so callers check both.
    bool Load(const std::string& objects) {
        return LoadSceneText(world, R"({ "objects": [ { "name": "Place", "active": false, "children": [ )" + objects +
                                        " ] } ] }",
                             "place.json", nullptr, &errors);
    }
    // Takes the path below Place, without the "Place/" that the data needs. Load has to come
    // first, since the search starts from the root it makes.
    SceneObject* Find(const std::string& path) { return world.ActiveScene()->FindRoot("Place")->Find(path); }

    TestWorld world;
    std::vector<std::string> errors;
};

// The objects stay switched off, so only what the data says is read.
TEST_F(ContentData, EveryComponentTakesItsFieldsFromSceneData) {
    // The plain named objects at the top are there as targets for the references further down.
    // Each reference is written as a path, whatever kind of thing the field holds.
    ASSERT_TRUE(Load(R"(
        { "name": "Ball" }, { "name": "Block" }, { "name": "Pocket" }, { "name": "Lid" }, { "name": "Shut" },
        { "name": "Toy", "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider" }, { "type": "PhysicsObject" } ] },
        { "name": "Bag", "components": [
            { "type": "ItemSpawnerBag", "fields": { "itemSpawnDelay": 2, "itemSpawnTime": 0.25, "itemSpawnOffset": [-0.3, 0.2],
                "itemSpawnEaseType": "OutBack", "itemRoots": ["Place/Pocket"], "items": ["Place/Ball", "Place/Block"],
                "spawns": [ { "item": "Place/Ball", "count": 3 }, { "item": "Place/Block" } ] } },
            { "type": "ItemSpawnerCleanup" } ] },
        { "name": "Box", "components": [ { "type": "ItemSpawnerBox", "fields": {
            "lidOpen": "Place/Lid", "lidClosed": "Place/Shut", "items": ["Place/Ball"] } } ] },
        { "name": "Dispenser", "components": [ { "type": "ContentCloner", "fields": {
            "maxClones": 4, "destroyGoOnEmpty": true, "visuals": ["Place/Lid"], "parentToRoot": false,
            "sourceObjects": ["Place/Ball", "Place/Block"] } } ] },
        { "name": "Cookie", "components": [ { "type": "SelfClonableContent", "fields": { "maxClones": 2, "parentToRoot": false } } ] },
        { "name": "Chest", "components": [ { "type": "ContentsObject", "fields": {
            "open": "Place/Lid", "closed": "Place/Shut", "contents": "Place/Block", "shared": "Place/Ball", "padding": 0.5,
            "allowManual": false, "startsOpen": true, "playAudio": true,
            "stateEvent": [ { "target": "Place/Bag", "operation": "ShowItems" } ] } } ] },
        { "name": "Spot", "components": [ { "type": "ContentPositioner", "fields": {
            "target": "Place/Pocket", "restrictTo": ["Place/Toy"] } } ] },
        { "name": "Puff", "components": [ { "type": "ParticleSystem" }, { "type": "Teleport", "fields": {
            "target": "Place/Toy", "emitSource": "Place/Pocket", "particles": "Place/Puff", "emitCount": 20, "hiddenDuration": 0.4 } } ] }
    )"));
    // Stops at the first message, since the lines below dereference components that must have
    // loaded.
    ASSERT_TRUE(errors.empty()) << errors.front();

    auto& bag = *Find("Bag")->GetComponent<ItemSpawnerBag>();
    EXPECT_EQ(bag.itemSpawnDelay, 2);
    EXPECT_EQ(bag.itemSpawnTime, 0.25f);
    EXPECT_EQ(bag.itemSpawnOffset, (Vec2{-0.3f, 0.2f}));
    EXPECT_EQ(bag.itemSpawnEaseType, EaseType::OutBack);
    ASSERT_EQ(bag.itemRoots.size(), 1u);
    // The data names an object but the field holds a transform, so "Place/Pocket" ends up as
    // Pocket's transform.
    EXPECT_EQ(bag.itemRoots[0].Get(), &Find("Pocket")->GetTransform());
    ASSERT_EQ(bag.spawns.size(), 2u);
    EXPECT_EQ(bag.spawns[0].item.Get(), Find("Ball"));
    EXPECT_EQ(bag.spawns[0].numAvailableSpawns, 3);
    // Block's entry gives no count, which means one.
    EXPECT_EQ(bag.spawns[1].numAvailableSpawns, 1);
    EXPECT_NE(Find("Bag")->GetComponent<ItemSpawnerCleanup>(), nullptr);

    auto& box = *Find("Box")->GetComponent<ItemSpawnerBox>();
    EXPECT_EQ(box.lidOpen.Get(), Find("Lid"));
    EXPECT_EQ(box.lidClosed.Get(), Find("Shut"));
    EXPECT_EQ(box.itemSpawnDelay, 1) << "the default";

    auto& cloner = *Find("Dispenser")->GetComponent<ContentCloner>();
    EXPECT_EQ(cloner.maxClones, 4);
    EXPECT_TRUE(cloner.destroyGoOnEmpty);
    EXPECT_FALSE(cloner.parentToRoot);
    // Each path in a list becomes one entry: one visual here, two sources below.
    EXPECT_EQ(cloner.visuals.size(), 1u);
    EXPECT_EQ(cloner.sourceObjects.size(), 2u);

    auto& cookie = *Find("Cookie")->GetComponent<SelfClonableContent>();
    EXPECT_EQ(cookie.maxClones, 2);
    EXPECT_FALSE(cookie.parentToRoot);

    auto& chest = *Find("Chest")->GetComponent<ContentsObject>();
    EXPECT_EQ(chest.open.Get(), Find("Lid"));
    EXPECT_EQ(chest.contents.Get(), Find("Block"));
    EXPECT_EQ(chest.padding, 0.5f);
    EXPECT_FALSE(chest.allowManual);
    EXPECT_TRUE(chest.startsOpen);
    EXPECT_TRUE(chest.playAudio);
    // The single target and operation pair in the array becomes one action on the event.
    EXPECT_EQ(chest.stateEvent.actions.size(), 1u);

    auto& spot = *Find("Spot")->GetComponent<ContentPositioner>();
    EXPECT_EQ(spot.target.Get(), &Find("Pocket")->GetTransform());
    ASSERT_EQ(spot.restrictTo.size(), 1u);
    // The path to Toy is turned into the PhysicsObject on it, which is why Toy carries that
    // component in the data.
    EXPECT_EQ(spot.restrictTo[0].Get(), Find("Toy")->GetComponent<PhysicsObject>());

    auto& teleport = *Find("Puff")->GetComponent<Teleport>();
    EXPECT_EQ(teleport.target.Get(), Find("Toy"));
    EXPECT_EQ(teleport.emitCount, 20);
    EXPECT_EQ(teleport.hiddenDuration, 0.4f);
    // Puff names itself: a path may lead to the object that holds the field, and here it ends at
    // the ParticleSystem beside the Teleport.
    EXPECT_EQ(teleport.particles.Get(), Find("Puff")->GetComponent<ParticleSystem>());
}

// One wrong field and the error it must cause. The name ends up in the test's name, so it has to
// be unique and made of letters, digits or underscores. The component is both the type to build
// and a text the error must contain, and fields is a whole JSON object, braces included.
struct BadField {
    const char* name;
    const char* component;
    const char* fields;
    const char* says;  // part of the one error expected
};

// WithParamInterface adds the parameter alone, because ContentData already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class ContentBadData : public ContentData, public ::testing::WithParamInterface<BadField> {};

TEST_P(ContentBadData, IsRefusedWithAnErrorNamingTheField) {
    const BadField& c = GetParam();
    // For NegativePadding this builds a Thing with { "type": "ContentsObject", "fields": {
    // "padding": -1 } }. Ball is there so that a spawn entry can name a real item and its count is
    // the one thing wrong. Load must still return true, as a bad field is reported without giving
    // up the scene.
    ASSERT_TRUE(Load(std::string(R"({ "name": "Ball" }, { "name": "Thing", "components": [ { "type": ")") + c.component +
                     R"(", "fields": )" + c.fields + " } ] }"));
    // Exactly one, so a bad field must not set off further complaints. It is an ASSERT because
    // errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("place.json"), std::string::npos) << errors[0];
    // The quotes are part of the match, so the error has to give the object's full path and
    // nothing longer.
    EXPECT_NE(errors[0].find("'Place/Thing'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.component), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
}

// The cases cover numbers outside their range, an entry of the wrong JSON type, an unknown name
// and a path that leads nowhere. 1e30 still fits in a float, so EndlessDelay tests a limit on size
// and not a number that cannot be read.
INSTANTIATE_TEST_SUITE_P(
    Fields, ContentBadData,
    ::testing::Values(
        BadField{"NegativeCount", "ItemSpawnerBag", R"({ "spawns": [ { "item": "Place/Ball", "count": -2 } ] })",
                 "\"count\" must not be negative"},
        BadField{"SpawnEntryNotAnObject", "ItemSpawnerBag", R"({ "spawns": [ "Place/Ball" ] })", "expected {\"item\""},
        BadField{"UnknownEasing", "ItemSpawnerBox", R"({ "itemSpawnEaseType": "Wobbly" })", "itemSpawnEaseType"},
        BadField{"NegativeDelay", "ItemSpawnerBag", R"({ "itemSpawnDelay": -1 })", "itemSpawnDelay"},
        BadField{"EndlessDelay", "ItemSpawnerBag", R"({ "itemSpawnTime": 1e30 })", "itemSpawnTime"},
        BadField{"ClonesBelowUnlimited", "ContentCloner", R"({ "maxClones": -5 })", "maxClones"},
        BadField{"NegativePadding", "ContentsObject", R"({ "padding": -1 })", "padding"},
        BadField{"NegativeEmitCount", "Teleport", R"({ "emitCount": -3 })", "emitCount"},
        BadField{"TemplateNotFound", "ContentCloner", R"({ "sourceObject": "Place/Nothing" })", "sourceObject"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel::Core
