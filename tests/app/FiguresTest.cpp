#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "core/characters/Character.h"
#include "core/characters/ECharacterAnimation.h"
#include "core/characters/ECharacterNode.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteResolver.h"
#include "platform/testing/TestWorld.h"
#include "tests/app/QuietOptions.h"

namespace Orvel::App {
namespace {

using Core::Character;
using Core::ECharacterAnimation;
using Core::ECharacterNode;

// The figures' templates from content/ as the program reads them, put into the sandbox room (the
// program's world, on the reference screen, with a scripted finger).
class FiguresTest : public ::testing::TestWithParam<const char*> {
protected:
    FiguresTest() {
        Screen::SetSize(2048, 1536);
        Options options = Testing::QuietOptions();
        options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
        PrepareWorld(world, options);
        loaded = world.LoadScene("sandbox");
        world.Step(2);
        world.log.Clear();  // the room's own complaints (no sorting layers headless) are not the figures'
    }
    ~FiguresTest() override { Screen::ResetSize(); }

    // A figure standing on the sandbox floor, in a home container of its own.
    Character* Place(const std::string& kind, Vec2 at = {0, -6}) {
        auto templ = world.GetModule<AssetCatalogue>().Get<Template>(kind, &error);
        if (!templ) return nullptr;
        SceneObject& home = world.CreateObject("Characters");
        SceneObject& figure = Instantiate(*templ.Get(), Vec3{at.x, at.y, 0}, 0, &home);
        return figure.GetComponent<Character>();
    }
    Vec2 ToScreen(Vec2 at) const {
        const Vec3 s = Camera::Main()->WorldToScreenPoint({at.x, at.y, 0});
        return {s.x, s.y};
    }
    static std::string State(const Character& c) { return c.GetObject().GetComponent<Animator>()->CurrentStateName(); }
    static void Note(const Character& c, std::vector<std::string>& seen) {
        if (seen.empty() || seen.back() != State(c)) seen.push_back(State(c));
    }
    // What went wrong once the room stood. The room's sound player has no figure sounds yet and the
    // headless renderer knows no sorting layers: neither is the figures' doing.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> out;
        for (const auto& e : world.log.Entries())
            if (e.level >= LogLevel::Warning && e.text.find("No audio for") == std::string::npos &&
                e.text.find("Unknown sorting layer") == std::string::npos)
                out.push_back(e.text);
        return out;
    }

    TestWorld world;
    ScriptedTouches& touches = TouchInput::Of(world).UseScriptedTouches();
    bool loaded = false;
    std::string error;
};

constexpr const char* kFigures[] = {"Bird1", "Bird2", "Bird3", "Wolf", "Pig", "Cat"};

// Every node other parts look up is in the rig, every piece of it shows a sprite from the figure's
// library, and loading and binding the clips says nothing is missing.
TEST_P(FiguresTest, TheRigHasEveryNodeAndEveryPartIsDrawn) {
    ASSERT_TRUE(loaded);
    Character* figure = Place(GetParam());
    ASSERT_NE(figure, nullptr) << error;
    world.Step(2);
    for (int i = 1; i < Core::kCharacterNodeCount; ++i) {
        const auto node = static_cast<ECharacterNode>(i);
        EXPECT_NO_THROW(figure->GetNode(node)) << Core::ToString(node);
    }
    int drawn = 0;
    std::vector<SpriteResolver*> resolvers;
    figure->GetObject().GetComponentsInChildren<SpriteResolver>(resolvers);
    for (SpriteResolver* r : resolvers) {
        const SpriteRenderer* renderer = r->GetObject().GetComponent<SpriteRenderer>();
        ASSERT_NE(renderer, nullptr) << r->GetObject().Name();
        EXPECT_NE(renderer->sprite, nullptr) << r->GetObject().Name() << ": " << r->GetLabel();
        drawn += renderer->sprite != nullptr;
    }
    EXPECT_GE(drawn, 12) << "body, tummy, head, face, arms, hands, legs and feet";
    EXPECT_THAT(Complaints(), ::testing::IsEmpty());
}

// The face closes its eyes and opens its mouth through the library's labels, as the parts that
// swap them do.
TEST_P(FiguresTest, TheFaceClosesItsEyesAndOpensItsMouth) {
    ASSERT_TRUE(loaded);
    Character* figure = Place(GetParam());
    ASSERT_NE(figure, nullptr) << error;
    const std::string kind = GetParam();
    SceneObject& face = figure->GetNode(ECharacterNode::Face).Owner();
    auto* renderer = face.GetComponent<SpriteRenderer>();
    auto* resolver = face.GetComponent<SpriteResolver>();
    ASSERT_TRUE(renderer && resolver);
    std::vector<SpritePtr> shown = {renderer->sprite};
    for (const char* look : {"_Face_Closed", "_Face_Open"}) {
        resolver->SetLabel(kind + look);
        EXPECT_NE(renderer->sprite, nullptr) << look;
        shown.push_back(renderer->sprite);
    }
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[0], shown[2]);
    EXPECT_NE(shown[1], shown[2]) << "each look is a picture of its own";
}

// The shared controller has a state for every animation id, each showing a clip of that name.
TEST_P(FiguresTest, EveryAnimationIdPlaysItsOwnStateAndClip) {
    ASSERT_TRUE(loaded);
    Character* figure = Place(GetParam());
    ASSERT_NE(figure, nullptr) << error;
    world.Step(2);
    int checked = 0;
    for (int id = -1; id < 100; ++id) {
        const auto animation = Core::CharacterAnimationFromId(id);
        if (!animation || *animation == ECharacterAnimation::None) continue;
        figure->PlayAnimation(*animation, 0, 0, true);
        world.Step();
        EXPECT_EQ(State(*figure), Core::ToString(*animation));
        EXPECT_TRUE(figure->IsAnimationPlaying(*animation)) << Core::ToString(*animation);
        ++checked;
    }
    EXPECT_EQ(checked, 34);
    figure->PlayAnimation(ECharacterAnimation::None, 0, 0, true);
    world.Step();
    EXPECT_EQ(State(*figure), "None");
}

INSTANTIATE_TEST_SUITE_P(Figures, FiguresTest, ::testing::ValuesIn(kFigures),
                         [](const auto& info) { return std::string(info.param); });

// The cat picked up by a finger lifts its arms, wriggles while held, falls with its arms up when
// let go and squashes on landing, then stands again.
TEST_F(FiguresTest, TheCatPickedUpHeldAndDroppedAnimatesEachStep) {
    ASSERT_TRUE(loaded);
    Character* cat = Place("Cat", {0, -6});
    ASSERT_NE(cat, nullptr) << error;
    world.Step(10);
    ASSERT_EQ(State(*cat), "Default");
    const Transform& body = cat->GetNode(ECharacterNode::Body);
    const Transform& arm = cat->GetNode(ECharacterNode::ArmLeft);
    const float restArm = arm.LocalRotation();

    std::vector<std::string> seen;
    Note(*cat, seen);
    const Vec2 from{0, -5.2f};
    touches.Down(0, ToScreen(from));
    world.Step();
    for (int i = 1; i <= 20; ++i) {
        touches.Move(0, ToScreen(from + Vec2{0.05f * i, 0.1f * i}));
        world.Step();
        Note(*cat, seen);
    }
    EXPECT_LT(arm.LocalRotation(), restArm - 90) << "the arms go up while held";
    std::vector<float> tilts;
    for (int i = 0; i < 40; ++i) {
        touches.Move(0, ToScreen(from + Vec2{1, 2}));
        world.Step();
        tilts.push_back(body.LocalRotation());
        Note(*cat, seen);
    }
    const auto [low, high] = std::minmax_element(tilts.begin(), tilts.end());
    EXPECT_GT(*high - *low, 8) << "the body wriggles while held";

    touches.Up(0);
    float flattest = 1;
    for (int i = 0; i < 120; ++i) {
        world.Step();
        Note(*cat, seen);
        if (State(*cat) == "Land") flattest = std::min(flattest, body.LocalScale().y);
    }
    EXPECT_THAT(seen, ::testing::ElementsAre("Default", "Pickup", "Held", "Fall", "Land", "Default"));
    EXPECT_LT(flattest, 0.9f) << "the landing squashes the body";
    EXPECT_NEAR(arm.LocalRotation(), restArm, 1) << "standing again, arms down";
    EXPECT_THAT(Complaints(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace Orvel::App
