// The items' components as scene data: every field read, bad values refused naming where.
#include <gtest/gtest.h>

#include <string>

#include "core/items/CharacterHoldSettings.h"
#include "core/items/ItemHoldable.h"
#include "core/items/ItemHoldableDropTarget.h"
#include "core/items/ItemHoldableVisuals.h"
#include "platform/animation/Animator.h"
#include "platform/data/SceneFile.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {
namespace {

// Left switched off, so only what the data says is read.
TEST(ItemsData, TakesTheirFieldsFromSceneData) {
    TestWorld world;
    // References are written as paths that start at a root object, so "Flag/Small" names the child
    // Small of Flag. The load has to succeed before anything else runs, because the lookups below
    // dereference the roots without checking them.
    ASSERT_TRUE(LoadSceneText(world, R"({ "objects": [
      { "name": "Flag", "active": false, "children": [ { "name": "Small" }, { "name": "Large" } ],
        "components": [
          { "type": "ItemHoldable", "fields": { "targets": "Both", "showHand": "Left", "clearBothHands": true,
              "useTopHand": true, "triggersDrink": true, "drinkIsSoup": true, "smallObject": "Flag/Small",
              "largeObject": "Flag/Large", "swapOnDrop": false } },
          { "type": "ItemHoldableVisuals", "fields": { "showGroupPostfix": "Grip" } },
          { "type": "CharacterHoldSettings", "fields": { "settings": [ { "character": "Pig", "scale": 1.25 },
                                                                        { "scale": 0.5 } ] } } ] },
      { "name": "Cat", "active": false, "children": [ { "name": "L" }, { "name": "R" } ],
        "components": [ { "type": "Animator" },
          { "type": "ItemHoldableDropTarget", "fields": { "disableDropable": true, "animator": "Cat",
              "animatorLayer": 1, "handNodeLeft": "Cat/L", "handNodeRight": "Cat/R", "leftShowGroup": "HandLeft",
              "rightShowGroup": "HandRight", "topHandPostfix": "Top", "noHandPostfix": "NoHand",
              "changePriorityOnItem": true } } ] } ] })",
                              "Items.json"));
    // A warning fails this as well as an error. The streamed text is evaluated only when the
    // expectation fails, so front() is not called on an empty log.
    EXPECT_TRUE(world.log.Entries().empty()) << world.log.Entries().front().text;
    SceneObject* flag = world.ActiveScene()->FindRoot("Flag");
    auto* item = flag->GetComponent<ItemHoldable>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->targets, EHand::Both);
    EXPECT_TRUE(item->isTwoHanded());
    // The shown hand differs from the target hand, so a getter that fell back to targets would
    // return Both and fail here.
    EXPECT_EQ(item->GetShowHand(), EHand::Left);
    EXPECT_TRUE(item->ClearBothHands() && item->GetUseTopHand() && item->triggersDrink && item->drinkIsSoup);
    EXPECT_FALSE(item->swapOnDrop);
    EXPECT_EQ(item->smallObject.Get(), flag->Find("Small"));
    EXPECT_EQ(item->largeObject.Get(), flag->Find("Large"));
    EXPECT_EQ(flag->GetComponent<ItemHoldableVisuals>()->GetShowGroupPostifx(), "Grip");
    const auto& settings = flag->GetComponent<CharacterHoldSettings>()->settings;
    // Stops the test on a wrong count, since the indexing below would otherwise read past the end.
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[0].character, ECharacter::Pig);
    EXPECT_FLOAT_EQ(settings[0].scale, 1.25f);
    // The second entry names no character, so it has to come out as Any.
    EXPECT_EQ(settings[1].character, ECharacter::Any);

    SceneObject* cat = world.ActiveScene()->FindRoot("Cat");
    auto* hands = cat->GetComponent<ItemHoldableDropTarget>();
    ASSERT_NE(hands, nullptr);
    EXPECT_TRUE(hands->disableDropable());
    // The data gives only the object's path, "Cat"; the reference has to resolve to the Animator
    // component on that object.
    EXPECT_EQ(hands->animator.Get(), cat->GetComponent<Animator>());
    EXPECT_EQ(hands->animatorLayer, 1);
    // True asks for the left hand. The two nodes are different children, so swapped sides would
    // fail.
    EXPECT_EQ(hands->GetHand(true), &cat->Find("L")->GetTransform());
    EXPECT_EQ(hands->GetHand(false), &cat->Find("R")->GetTransform());
    // Joined in this order, the four strings check each field at once: a swapped or missing one
    // changes the result.
    EXPECT_EQ(hands->leftShowGroup + hands->rightShowGroup + hands->topHandPostfix + hands->noHandPostfix,
              "HandLeftHandRightTopNoHand");
    EXPECT_TRUE(hands->changePriorityOnItem);
}

// The value is raw JSON text pasted in as it stands, so a string value brings its own quotes.
struct BadItemField {
    const char* type;
    const char* field;
    const char* value;
};

class ItemsBadData : public ::testing::TestWithParam<BadItemField> {};

TEST_P(ItemsBadData, RefusedWithAnErrorNamingWhere) {
    TestWorld world;
    const BadItemField& c = GetParam();
    // With ItemHoldable, showHand and 3, the fields part becomes { "showHand": 3 }.
    const std::string text = std::string(R"({ "objects": [ { "name": "Toy", "active": false, "components": [
        { "type": ")") + c.type + R"(", "fields": { ")" + c.field + R"(": )" + c.value + " } } ] } ] }";
    // The return value is not looked at; refusal is judged by the log alone.
    LoadSceneText(world, text, "Bad.json");
    // Must hold before front() is read below, which takes the first entry of whatever level.
    ASSERT_GE(world.log.Count(LogLevel::Error), 1) << text;
    const std::string& error = world.log.Entries().front().text;
    // The message must give the file, the object, the component type and the field. For a bad
    // entry inside settings, naming settings is enough.
    for (const char* part : {"Bad.json", "Toy", c.type, c.field}) EXPECT_NE(error.find(part), std::string::npos) << error;
}

// The rows cover unknown names, wrong JSON types, a path to no object, an unknown key and numbers
// out of range: 1e39 is valid JSON but exceeds the largest float, about 3.4e38. Types repeat, so
// the index keeps the test names unique, as in 0_ItemHoldable and 1_ItemHoldable.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemsBadData,
    ::testing::Values(BadItemField{"ItemHoldable", "targets", R"("Middle")"},
                      BadItemField{"ItemHoldable", "showHand", "3"},
                      BadItemField{"ItemHoldable", "smallObject", R"("Toy/Nowhere")"},
                      BadItemField{"ItemHoldableDropTarget", "animatorLayer", "40"},
                      BadItemField{"ItemHoldableDropTarget", "disableDropable", R"("yes")"},
                      BadItemField{"ItemHoldableDropTarget", "handNodeLeft", "7"},
                      BadItemField{"CharacterHoldSettings", "settings", R"([ { "character": "Dog" } ])"},
                      BadItemField{"CharacterHoldSettings", "settings", R"([ { "scale": 0 } ])"},
                      BadItemField{"CharacterHoldSettings", "settings", R"([ { "scale": 1e39 } ])"},
                      BadItemField{"CharacterHoldSettings", "settings", R"([ { "size": 2 } ])"},
                      BadItemField{"ItemHoldableVisuals", "showGroupPostfix", "[]"}),
    [](const auto& info) { return std::to_string(info.index) + "_" + info.param.type; });

}  // namespace
}  // namespace Orvel::Core
