/*
 * Checks how names become identity: the object's name gives the figure's kind, the names below the
 * node root give its nodes, and stored ids give animations. It also covers what follows from
 * these, such as a misnamed figure that does not answer its landing, the error for an unknown
 * node, and the home and collider answers. Figures are built by the shared fixture, with the
 * extend callback adding odd nodes before the figure starts; the pure name and id lookups run
 * without a world.
 */
#include "tests/core/characters/CharacterFixture.h"

namespace Orvel::Core::Testing {
namespace {

using ::testing::HasSubstr;

// type and bird are read only when created is true; in the failing cases they are mere filling.
struct KindCase {
    const char* objectName;
    bool created;
    ECharacter type;
    bool bird;
};

class CharacterKindTest : public CharacterTest, public ::testing::WithParamInterface<KindCase> {};

// The object name is the kind, letter case included; a misnamed figure ends its creation before
// it listens to landings.
TEST_P(CharacterKindTest, ObjectNameGivesTheKind) {
    const KindCase& c = GetParam();
    Character* figure = Figure(c.objectName);
    // The component stays on its object even when the name is refused, so a failed creation shows
    // in the log and not as null.
    ASSERT_NE(figure, nullptr);
    const std::string failure = std::string("Failed to get character type from: ") + c.objectName;
    // Checks both ways at once: the error has to be there for a bad name and absent for a good
    // one.
    EXPECT_EQ(world.log.Contains(LogLevel::Error, failure), !c.created);
    if (c.created) {
        EXPECT_EQ(figure->type(), c.type);
        EXPECT_EQ(figure->IsBird(), c.bird);
        EXPECT_TRUE(figure->canEat());
    }
}

// Bird1 shows that a digit can be part of a kind, Cat2 that a known kind with a digit added is
// refused.
INSTANTIATE_TEST_SUITE_P(Names, CharacterKindTest,
                         ::testing::Values(KindCase{"Wolf", true, ECharacter::Wolf, false},
                                           KindCase{"wolf", false, ECharacter::Any, false},
                                           KindCase{"Bird1", true, ECharacter::Bird1, true},
                                           KindCase{"Bird3", true, ECharacter::Bird3, true},
                                           KindCase{"Cat", true, ECharacter::Cat, false},
                                           KindCase{"Cat2", false, ECharacter::Any, false}),
                         [](const auto& info) {
                             return std::string(info.param.objectName) + (info.param.created ? "" : "Fails");
                         });

// Lifted by a hand other than the finger and let go: only a well named figure plays its landing.
TEST_F(CharacterTest, OnlyAWellNamedFigureAnswersLandings) {
    Character* good = Figure("Wolf", {.position = {-3, 0}});
    Character* misnamed = Figure("wolf", {.position = {3, 0}});
    Settle();
    SceneObject& hand = world.CreateObject("Hand");
    std::vector<std::vector<std::string>> seen(2);
    for (Character* figure : {good, misnamed}) {
        // Dance_3 loops and has no transition, so it stays until something plays another state,
        // and any change noted later comes from the release or the landing.
        figure->PlayAnimation(ECharacterAnimation::Dance_3);
        ASSERT_TRUE(figure->TakeControl(&hand));
        figure->SetTargetHeight(1);
    }
    world.Step(2);
    for (Character* figure : {good, misnamed}) figure->ReleaseControl(&hand);
    // 90 frames leave room for the fall, the 0.2 second Land and the return to Default; both
    // figures are sampled in the same frames.
    for (int i = 0; i < 90; ++i) {
        world.Step();
        Note(*good, seen[0]);
        Note(*misnamed, seen[1]);
    }
    // Both figures did land, so the second one's missing Land state is not a fall still going on.
    EXPECT_TRUE(good->isGrounded());
    EXPECT_TRUE(misnamed->isGrounded());
    EXPECT_THAT(seen[0], ::testing::ElementsAre("Dance_3", "Land", "Default"));
    EXPECT_THAT(seen[1], ::testing::ElementsAre("Dance_3"));
}

struct NodeCase {
    const char* objectName;
    std::optional<ECharacterNode> node;
};

class NodeNameTest : public ::testing::TestWithParam<NodeCase> {};

TEST_P(NodeNameTest, UnderscoresAndLetterCaseDoNotMatter) {
    EXPECT_EQ(ParseCharacterNode(GetParam().objectName), GetParam().node);
}

// Underscores are dropped but a space is not, and a name of underscores alone leaves nothing to
// match. Cases are named by index because some of these names hold characters a test name may not
// have.
INSTANTIATE_TEST_SUITE_P(Names, NodeNameTest,
                         ::testing::Values(NodeCase{"Hand_Left", ECharacterNode::HandLeft},
                                           NodeCase{"handleft", ECharacterNode::HandLeft},
                                           NodeCase{"FEET_RIGHT_", ECharacterNode::FeetRight},
                                           NodeCase{"_", std::nullopt}, NodeCase{"Hand Left", std::nullopt},
                                           NodeCase{"Sparkle", std::nullopt}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(CharacterTest, NodesAreFoundUnderTheNodeRootAndMisnamedOnesReported) {
    Character* figure = Figure("Pig", {.extend = [](SceneObject& o) {
                                           o.Find("Root")->Find("Body")->CreateChild("Sparkle").CreateChild("Hat");
                                       }});
    SceneObject& body = *figure->GetObject().Find("Root")->Find("Body");
    EXPECT_EQ(&figure->GetNode(ECharacterNode::Root), &figure->GetObject().Find("Root")->GetTransform());
    EXPECT_EQ(&figure->GetNode(ECharacterNode::HandLeft), &body.Find("Hand_Left")->GetTransform());
    EXPECT_EQ(&figure->GetNode(ECharacterNode::HandRight), &body.Find("handright")->GetTransform());
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "Failed to get character node from: Sparkle"));
    // One report in all: the other names under the node root parse, whatever their case or
    // underscores.
    EXPECT_EQ(world.log.Count(LogLevel::Error, "Failed to get character node from"), 1);
    // The walk goes on below a misnamed object.
    EXPECT_EQ(figure->GetNode(ECharacterNode::Hat).Owner().Name(), "Hat");
}

TEST_F(CharacterTest, AMissingNodeThrowsNamingIt) {
    Character* figure = Figure("Pig");
    try {
        // GetNode gives back a reference, so a node that is not there cannot come back as null and
        // is reported by throwing.
        figure->GetNode(ECharacterNode::Hat);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Failed to get transform from node: Hat");
    }
}

TEST_F(CharacterTest, ALaterMatchReplacesAnEarlierOne) {
    Character* figure = Figure("Pig", {.extend = [](SceneObject& o) {
                                           // The rig already has a Head; both names parse to the
                                           // same node, and the child created later is visited
                                           // later.
                                           o.Find("Root")->Find("Body")->CreateChild("HEAD");
                                       }});
    EXPECT_EQ(figure->GetNode(ECharacterNode::Head).Owner().Name(), "HEAD");
}

TEST_F(CharacterTest, VisualRootTakesTheOffsetAndTheHomeIsTheFirstParent) {
    Character* figure = Figure("Cat");
    const Vec3 local = figure->GetObject().Find("Root")->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(local.x, 0.25f);
    EXPECT_FLOAT_EQ(local.y, -0.1f);
    EXPECT_EQ(figure->GetHomeContainer(), &home->GetTransform());
    EXPECT_TRUE(figure->IsFree());
    SceneObject& toy = world.CreateObject("Toy");
    // Being free depends on the parent: once moved from its home to another object, the figure no
    // longer counts as free.
    figure->GetObject().GetTransform().SetParent(&toy.GetTransform());
    EXPECT_FALSE(figure->IsFree());
}

TEST_F(CharacterTest, InterfaceAnswersWithTheColliderCentre) {
    Character* figure = Figure("Cat", {.position = {2, -1}});
    Settle();
    const ICharacter& c = *figure;
    EXPECT_EQ(&c.GetSceneObject(), &figure->GetObject());
    EXPECT_EQ(c.GetCollider(), figure->GetObject().GetComponent<BoxCollider>());
    EXPECT_NEAR(c.GetCenter().x, 2, 1e-4f);
    EXPECT_NEAR(c.GetCenter().y, 0, 1e-4f);  // a 2-high box standing on y -1
}

TEST(CharacterAnimationIds, EveryIdNamesItsStateAndComesBack) {
    // The ids scenes store; their names are the animator states.
    const std::vector<std::pair<int, std::string>> table = {
        {-1, "None"},     {0, "Default"},   {10, "Sit"},      {14, "Swing"},    {20, "Pickup"},
        {22, "Land"},     {28, "Drink"},    {32, "JumpLand"}, {50, "Dance_1"},  {57, "Dance_8"},
        {72, "HeadBob3"}, {74, "SwagWave"}, {77, "Scare_3"}};
    // Follows each stored id to its enum value and on to its name, which has to equal the animator
    // state.
    for (const auto& [id, name] : table) {
        const auto animation = CharacterAnimationFromId(id);
        ASSERT_TRUE(animation) << id;
        EXPECT_EQ(ToString(*animation), name);
    }
    // Ids just outside the range, -2 and 78, and ids in its gaps, such as 58 right after Dance_8
    // at 57, give no animation.
    for (int id : {-2, 1, 15, 29, 33, 58, 78}) EXPECT_FALSE(CharacterAnimationFromId(id)) << id;
}

}  // namespace
}  // namespace Orvel::Core::Testing
