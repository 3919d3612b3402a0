/*
 * Tests the components that change how sprites look or sort: swapping, raising, fading, forced
 * labels, layers, masks, tiling and tinting. The tests build small objects in a test world,
 * trigger the effect by a touch, a switch, a reparenting or a direct call, and then read the
 * renderer's fields. Effects that act over time are checked after a counted number of world steps,
 * so the step counts are part of what is tested. Components that read their settings on waking are
 * mostly added to an inactive object, configured, and only then activated.
 */
#include <cmath>

#include "core/input/ISwitchTarget.h"
#include "core/sprites/ColorChanger.h"
#include "core/sprites/SpriteAlphaTransition.h"
#include "core/sprites/SpriteForcer.h"
#include "core/sprites/SpriteLayerChanger.h"
#include "core/sprites/SpriteMaskAuto.h"
#include "core/sprites/SpriteMaskInteractionChange.h"
#include "core/sprites/SpriteSelectChange.h"
#include "core/sprites/SpriteSwap.h"
#include "core/sprites/SpriteTileResize.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/render/SortingGroup.h"
#include "platform/tween/Easing.h"
#include "tests/core/input/InputFixture.h"

namespace Orvel::Core::testing {
namespace {

// Touches on the input manager, sprites of the test rig's library.
class SpriteEffectsTest : public InputTest {
protected:
    // The content root has to be set before Sprite() or the "rig" library is asked for, so it is
    // done in the constructor, ahead of derived fixtures and test bodies.
    SpriteEffectsTest() { world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content/test"); }
    // Uses EXPECT because a fatal gtest assertion cannot be used in a function that returns a
    // value; after a failed load the test goes on with whatever pointer came back. Inside this
    // class the name Sprite means this method, hence the qualified Orvel::Sprite for the type.
    SpritePtr Sprite(const std::string& name) {
        std::string error;
        SpritePtr s = world.GetModule<AssetCatalogue>().Get<Orvel::Sprite>(name, &error).Shared();
        EXPECT_TRUE(s) << error;
        return s;
    }
    SpriteRenderer& Renderer(SceneObject& object, const std::string& layer = SortingLayers::kDefault, int order = 0) {
        auto& r = object.AddComponent<SpriteRenderer>();
        r.sortingLayerName = layer;
        r.sortingOrder = order;
        return r;
    }
    // Press and release with no world step between them, so both fall before the next frame.
    void Tap(Vec2 at) {
        Down(at);
        Up(at);
    }
};

// --- swapping a sprite ------------------------------------------------------------------------

class SpriteSwapTest : public SpriteEffectsTest {
protected:
    // SpriteSwap is added last, when the renderer already shows its start sprite and the collider
    // exists. The test never sets startSprite, so the sprite to return to has to come from the
    // renderer.
    SpriteSwapTest() {
        SceneObject& object = Box("lever", {0, 0, 0});
        renderer = &Renderer(object);
        renderer->sprite = Sprite("wolf_head_happy");
        collider = object.GetComponent<BoxCollider>();
        swap = &object.AddComponent<SpriteSwap>();
        swap->sprite = Sprite("wolf_arm_side");
    }
    std::string Shown() const { return renderer->sprite ? renderer->sprite->Name() : "<none>"; }

    SpriteRenderer* renderer = nullptr;
    BoxCollider* collider = nullptr;
    SpriteSwap* swap = nullptr;
};

// Press and release each take effect on the second step, not the first. The two sprites differ in
// size, 0.4 by 0.4 against 0.2 by 0.6, which is what lets the collider checks tell whether it was
// resized along with the picture.
TEST_F(SpriteSwapTest, ATouchShowsTheOtherSpriteTwoFramesLaterAndTheReleaseTheStart) {
    Down({0, 0});
    EXPECT_EQ(Shown(), "wolf_head_happy");
    world.Step();
    EXPECT_EQ(Shown(), "wolf_head_happy");
    world.Step();
    EXPECT_EQ(Shown(), "wolf_arm_side");
    // The collider follows the sprite.
    EXPECT_NEAR(collider->Size().x, 0.2f, 1e-5f);
    EXPECT_NEAR(collider->Size().y, 0.6f, 1e-5f);
    EXPECT_NEAR(collider->Offset().x, 0.0f, 1e-5f);

    Up({0, 0});
    world.Step();
    EXPECT_EQ(Shown(), "wolf_arm_side");
    world.Step();
    EXPECT_EQ(Shown(), "wolf_head_happy");
    EXPECT_NEAR(collider->Size().x, 0.4f, 1e-5f);
    EXPECT_NEAR(collider->Size().y, 0.4f, 1e-5f);
}

// The press alone would show the other sprite after two steps, which is the check at frame 2. The
// release in the same frame has to win over it, and the loop looks before each step so that even a
// single wrong frame is caught.
TEST_F(SpriteSwapTest, AQuickTapOnlyEverShowsTheStartSprite) {
    Tap({0, 0});
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Shown(), "wolf_head_happy") << "frame " << i;
        world.Step();
    }
}

// Swap(false) asks for the other sprite and, like a touch, is given two steps. Enabling the
// component again must not change the picture at once: the start sprite comes back only with the
// next step.
TEST_F(SpriteSwapTest, ForcedToStartAFrameAfterItIsEnabled) {
    swap->forceToStart = true;
    swap->Swap(false);
    world.Step(2);
    EXPECT_EQ(Shown(), "wolf_arm_side");
    swap->SetEnabled(false);
    swap->SetEnabled(true);
    EXPECT_EQ(Shown(), "wolf_arm_side");
    world.Step();
    EXPECT_EQ(Shown(), "wolf_head_happy");
}

// --- raising a touched object ----------------------------------------------------------------

TEST_F(SpriteEffectsTest, ATouchRaisesTheRenderersAndTheReleasePutsEachBack) {
    SceneObject& toy = Box("toy", {0, 0, 0});
    SceneObject& wheel = toy.CreateChild("wheel");
    auto& select = toy.AddComponent<SpriteSelectChange>();
    // The two renderers start on different layers and orders, so the release can only pass if each
    // start value is remembered separately. StartLayer() reports the one of the first renderer,
    // "Items".
    select.renderers = {Ref<SpriteRenderer>(&Renderer(toy, "Items", 2)), Ref<SpriteRenderer>(&Renderer(wheel, "Back", 5))};
    select.layer = "Front";
    select.order = 9;
    // Called by hand because the toy is already active when the component is added, and the list
    // is filled in only afterwards. This way it runs with the renderers in place.
    select.OnCreate();
    Down({0, 0});
    for (const auto& r : select.renderers) {
        EXPECT_EQ(r->sortingLayerName, "Front");
        EXPECT_EQ(r->sortingOrder, 9);
    }
    Up({0, 0});
    EXPECT_EQ(select.renderers[0]->sortingLayerName, "Items");
    EXPECT_EQ(select.renderers[0]->sortingOrder, 2);
    EXPECT_EQ(select.renderers[1]->sortingLayerName, "Back");
    EXPECT_EQ(select.renderers[1]->sortingOrder, 5);
    EXPECT_EQ(select.StartLayer(), "Items");
}

TEST_F(SpriteEffectsTest, RaisingPrefersTheOwnSortingGroupAndDefaultsTheLayer) {
    SceneObject& toy = Box("toy", {0, 0, 0});
    SpriteRenderer& own = Renderer(toy, "Items", 3);
    auto& group = toy.AddComponent<SortingGroup>();
    group.sortingLayerName = "Items";
    group.sortingOrder = 4;
    // Deactivated so that autoFillGroups is already true when the new component wakes and looks
    // for its group.
    toy.SetActive(false);
    auto& select = toy.AddComponent<SpriteSelectChange>();
    select.autoFillGroups = true;
    toy.SetActive(true);
    Down({0, 0});
    // Neither layer nor order was set on the component, so these are its defaults: layer "Default"
    // and order 1. The renderer keeps its order of 3, which shows that the group is raised in its
    // place and not in addition to it.
    EXPECT_EQ(group.sortingLayerName, "Default");
    EXPECT_EQ(group.sortingOrder, 1);
    EXPECT_EQ(own.sortingOrder, 3);
    Up({0, 0});
    EXPECT_EQ(group.sortingLayerName, "Items");
    EXPECT_EQ(group.sortingOrder, 4);
}

// --- fading ------------------------------------------------------------------------------------

TEST_F(SpriteEffectsTest, AFadeReachesItsAlphaFollowingItsEasingAndReplacesTheLastOne) {
    // The arguments of Perform are delay, target alpha and duration. With frames of 1/30 s, 18
    // steps are 0.6 s: 0.3 s of delay plus half of the 0.6 s fade, hence Ease at 0.5. InQuad gives
    // 0.25 there, so the alpha should be near 0.75; Linear gives 0.5. Green and red are checked as
    // well, since a fade may change alpha only.
    for (EaseType ease : {EaseType::Linear, EaseType::InQuad, EaseType::OutCubic}) {
        SCOPED_TRACE(std::string(EnumToName(ease)));
        SceneObject& ghost = world.CreateObject("ghost");
        SpriteRenderer& r = Renderer(ghost);
        r.color = {0.2f, 0.4f, 0.6f, 1.0f};
        auto& fade = ghost.AddComponent<SpriteAlphaTransition>();
        fade.renderer.Reset(&r);
        fade.easeType = ease;
        fade.Perform(0.3f, 0.0f, 0.6f);
        world.Step(18);
        EXPECT_NEAR(r.color.a, 1.0f - Ease(ease, 0.5f), 0.03f);
        EXPECT_FLOAT_EQ(r.color.g, 0.4f);
        // A second fade takes over from where the first is; the first no longer pulls.
        fade.Perform(0.0f, 1.0f, 0.3f);
        // Long enough for the new 0.3 s fade and for what was left of the first one, so a first
        // fade still running would have had time to pull the alpha away from 1.
        world.Step(40);
        EXPECT_FLOAT_EQ(r.color.a, 1.0f);
        EXPECT_FLOAT_EQ(r.color.r, 0.2f);
        world.Destroy(ghost);
    }
    SceneObject& ghost = world.CreateObject("odd");
    auto& fade = ghost.AddComponent<SpriteAlphaTransition>();
    fade.renderer.Reset(&Renderer(ghost));
    // A target that is not a number must leave the alpha untouched and log exactly one error
    // naming the object; otherwise NaN would spread into the colour.
    fade.Perform(1, std::nanf(""), 1);
    world.Step();
    EXPECT_FLOAT_EQ(fade.renderer->color.a, 1.0f);
    EXPECT_EQ(world.log.Count(LogLevel::Error, "SpriteAlphaTransition on 'odd'"), 1);
}

// --- forcing a label ---------------------------------------------------------------------------

TEST_F(SpriteEffectsTest, AForcerSetsItsLabelOnceAndRemovesItself) {
    struct Case {
        const char* category;
        const char* label;
        const char* sprite;
    };
    // The first case changes both category and label from the starting Head and Wolf_Head_Happy.
    // The second forces what the resolver already shows, so the forcer must also cope with nothing
    // to change.
    const Case cases[] = {{"Arm", "Wolf_Arm_Hold", "wolf_arm_hold"}, {"Head", "Wolf_Head_Happy", "wolf_head_happy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SceneObject& part = world.CreateObject("part");
        // All settings are made while the part is inactive because the forcer acts on activation:
        // the new label and sprite are checked right after SetActive(true), before any step.
        part.SetActive(false);
        Renderer(part);
        auto& resolver = part.AddComponent<SpriteResolver>();
        resolver.library = world.GetModule<AssetCatalogue>().Get<SpriteLibraryAsset>("rig");
        resolver.SetCategoryAndLabel("Head", "Wolf_Head_Happy");
        auto& forcer = part.AddComponent<SpriteForcer>();
        forcer.resolver.Reset(&resolver);
        forcer.category = c.category;
        forcer.label = c.label;
        part.SetActive(true);
        EXPECT_EQ(resolver.GetCategory(), c.category);
        EXPECT_EQ(resolver.GetLabel(), c.label);
        EXPECT_EQ(part.GetComponent<SpriteRenderer>()->sprite->Name(), c.sprite);
        // The forcer's removal is checked only after a step, while its effect on the resolver was
        // already there before it.
        world.Step();
        EXPECT_EQ(part.GetComponent<SpriteForcer>(), nullptr);
        world.Destroy(part);
    }
}

// --- sorting layers by switch ------------------------------------------------------------------

TEST_F(SpriteEffectsTest, ALayerChangerMovesItsRenderersWhileOnAndBackToTheirOwn) {
    SceneObject& lamp = world.CreateObject("lamp");
    // The layers to go back to, "Items" and "Back", are in place before the changer wakes, and
    // they differ so that a shared start layer would be noticed.
    lamp.SetActive(false);
    auto& changer = lamp.AddComponent<SpriteLayerChanger>();
    changer.renderers = {Ref<SpriteRenderer>(&Renderer(lamp.CreateChild("a"), "Items")),
                         Ref<SpriteRenderer>(&Renderer(lamp.CreateChild("b"), "Back"))};
    changer.layerName = "Front";
    lamp.SetActive(true);
    // Looked up through the interface, the way a switch that knows nothing of the concrete
    // component would reach it.
    ISwitchTarget* target = lamp.GetComponent<ISwitchTarget>();
    ASSERT_NE(target, nullptr);
    target->ChangeState(true);
    EXPECT_EQ(changer.renderers[0]->sortingLayerName, "Front");
    EXPECT_EQ(changer.renderers[1]->sortingLayerName, "Front");
    target->ChangeState(false);
    EXPECT_EQ(changer.renderers[0]->sortingLayerName, "Items");
    EXPECT_EQ(changer.renderers[1]->sortingLayerName, "Back");

    // Without its first renderer, switching on does nothing.
    world.Destroy(changer.renderers[0]->GetObject());
    // Gives the destroyed object a frame to go away before the changer is switched on again. The
    // second renderer still exists, yet it is expected to stay on "Back".
    world.Step();
    target->ChangeState(true);
    EXPECT_EQ(changer.renderers[1]->sortingLayerName, "Back");
}

// --- masks -------------------------------------------------------------------------------------

class SpriteMaskTest : public SpriteEffectsTest {
protected:
    // The pot is activated only after monitorNodes is filled, so the component never wakes with an
    // empty list. Items count as put in when they become children of this node.
    SpriteMaskTest() {
        SceneObject& pot = world.CreateObject("pot");
        pot.SetActive(false);
        node = &pot.CreateChild("inside");
        pot.AddComponent<SpriteMaskAuto>().monitorNodes = {Ref<Transform>(&node->GetTransform())};
        pot.SetActive(true);
    }
    // A toy with a renderer of its own, one on an active child and one on an inactive child.
    SceneObject& Item(const std::string& name) {
        SceneObject& item = world.CreateObject(name);
        Renderer(item);
        Renderer(item.CreateChild("leaf"));
        SceneObject& hidden = item.CreateChild("hidden");
        hidden.SetActive(false);
        Renderer(hidden);
        return item;
    }
    // Finds the part by path, or takes the item itself when no path is given. The result is not
    // checked for null, so the path must exist and the part must have a renderer. It is used on
    // the inactive "hidden" child too.
    static SpriteMaskInteraction Mask(SceneObject& item, const char* path = nullptr) {
        SceneObject* o = path ? item.Find(path) : &item;
        return o->GetComponent<SpriteRenderer>()->maskInteraction;
    }
    void PutIn(SceneObject& item) { item.GetTransform().SetParent(&node->GetTransform()); }
    // A null parent puts the item back at the top of the scene.
    void TakeOut(SceneObject& item) { item.GetTransform().SetParent(nullptr); }

    SceneObject* node = nullptr;
};

// Masks change with the step after a reparenting. The inactive child keeps None although its item
// is masked, and taking the apple out must not disturb the pear, which is still inside.
TEST_F(SpriteMaskTest, ItemsPutInAreMaskedAndUnmaskedWhenTakenOut) {
    SceneObject& apple = Item("apple");
    SceneObject& pear = Item("pear");
    PutIn(apple);
    PutIn(pear);
    world.Step();
    for (SceneObject* item : {&apple, &pear}) {
        EXPECT_EQ(Mask(*item), SpriteMaskInteraction::VisibleInsideMask);
        EXPECT_EQ(Mask(*item, "leaf"), SpriteMaskInteraction::VisibleInsideMask);
        EXPECT_EQ(Mask(*item, "hidden"), SpriteMaskInteraction::None);
    }
    TakeOut(apple);
    world.Step();
    EXPECT_EQ(Mask(apple), SpriteMaskInteraction::None);
    EXPECT_EQ(Mask(apple, "leaf"), SpriteMaskInteraction::None);
    EXPECT_EQ(Mask(pear), SpriteMaskInteraction::VisibleInsideMask);
}

TEST_F(SpriteMaskTest, ASwapWithinOneFrameIsNoticedAndAGoneItemForgotten) {
    SceneObject& apple = Item("apple");
    SceneObject& pear = Item("pear");
    PutIn(apple);
    world.Step();
    // Apple leaves and pear enters before the next step, so the node has one child both before and
    // after. Comparing child counts would miss the change; the items themselves have to be
    // compared.
    TakeOut(apple);
    PutIn(pear);
    world.Step();
    EXPECT_EQ(Mask(apple), SpriteMaskInteraction::None);
    EXPECT_EQ(Mask(pear), SpriteMaskInteraction::VisibleInsideMask);

    // The pear is destroyed while still inside, so the component is left with an item that no
    // longer exists. Two steps must get past that, and the apple put in afterwards must be masked
    // as usual.
    world.Destroy(pear);
    world.Step(2);
    EXPECT_TRUE(node->Children().empty());
    PutIn(apple);
    world.Step();
    EXPECT_EQ(Mask(apple), SpriteMaskInteraction::VisibleInsideMask);
}

TEST_F(SpriteEffectsTest, AMaskInteractionIsSetOnceOnTheActiveRenderersAndTheChangerGoes) {
    SceneObject& plant = world.CreateObject("plant");
    plant.SetActive(false);
    Renderer(plant);
    Renderer(plant.CreateChild("leaf"));
    SceneObject& hidden = plant.CreateChild("hidden");
    hidden.SetActive(false);
    Renderer(hidden);
    // Set while the plant is inactive, since the value is applied on activation. The hidden child
    // stays inactive when its parent wakes, so its renderer is skipped and keeps None. The
    // component itself is gone after the next step.
    plant.AddComponent<SpriteMaskInteractionChange>().maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    plant.SetActive(true);
    EXPECT_EQ(plant.GetComponent<SpriteRenderer>()->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(plant.Find("leaf")->GetComponent<SpriteRenderer>()->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(hidden.GetComponent<SpriteRenderer>()->maskInteraction, SpriteMaskInteraction::None);
    world.Step();
    EXPECT_EQ(plant.GetComponent<SpriteMaskInteractionChange>(), nullptr);
}

// --- tiled sprites down to a target ------------------------------------------------------------

TEST_F(SpriteEffectsTest, ATiledSpriteReachesDownToItsTarget) {
    struct Case {
        float targetY;
        bool isDynamic;
        float height;          // once enabled
        float heightAfterMove;  // after the target moved 1 down
    };
    // The rope hangs at y = 0.5, so the height is 0.5 minus the target's y, but never below 0. A
    // target at -2 gives 2.5, and 3.5 once it has moved to -3, though only if isDynamic is set. A
    // target at 1 lies above and gives 0; moved down to 0 it gives 0.5.
    const Case cases[] = {
        {-2.0f, false, 2.5f, 2.5f},
        {-2.0f, true, 2.5f, 3.5f},
        {4.0f, false, 0.0f, 0.0f},  // the target above: nothing
        {1.0f, true, 0.0f, 0.5f},   // below it after the move
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.targetY) + (c.isDynamic ? " dynamic" : ""));
        SceneObject& anchor = world.CreateObject("anchor");
        anchor.GetTransform().SetPosition({0, c.targetY, 0});
        SceneObject& rope = world.CreateObject("rope");
        rope.SetActive(false);
        rope.GetTransform().SetPosition({0, 0.5f, 0});
        SpriteRenderer& r = Renderer(rope);
        // The width of 0.3 must survive, while the height of 1 matches none of the expected
        // values, so leaving it unchanged would fail.
        r.size = {0.3f, 1.0f};
        auto& resize = rope.AddComponent<SpriteTileResize>();
        resize.target.Reset(&anchor.GetTransform());
        resize.isDynamic = c.isDynamic;
        rope.SetActive(true);
        world.Step();
        EXPECT_EQ(r.drawMode, SpriteDrawMode::Tiled);
        EXPECT_FLOAT_EQ(r.size.x, 0.3f);
        EXPECT_FLOAT_EQ(r.size.y, c.height);
        anchor.GetTransform().SetPosition({0, c.targetY - 1.0f, 0});
        world.Step();
        EXPECT_FLOAT_EQ(r.size.y, c.heightAfterMove);
        world.Destroy(anchor);
        world.Destroy(rope);
        // Lets both destroyed objects go away before the next case creates new ones under the same
        // names.
        world.Step();
    }
}

// --- colour by switch, day and night ----------------------------------------------------------

TEST_F(SpriteEffectsTest, AColourChangerTintsAtNightAndGivesBackTheStartColourByDay) {
    SceneObject& house = world.CreateObject("house");
    house.SetActive(false);
    SpriteRenderer& r = Renderer(house);
    // Set before activation, so this is the colour the changer has to remember and give back.
    r.color = {0.9f, 0.8f, 0.7f, 1.0f};
    auto& changer = house.AddComponent<ColorChanger>();
    changer.targetRenderer.Reset(&r);
    changer.color = {0.1f, 0.1f, 0.3f, 1.0f};
    house.SetActive(true);
    r.color = {0.5f, 0.5f, 0.5f, 1.0f};  // changed later: the one at creation counts
    // The two triggers have opposite senses: the day and night call tints on false, for night, and
    // restores on true, whereas ChangeState tints on true.
    changer.OnDayNightChange(false);
    EXPECT_EQ(r.color, changer.color);
    changer.OnDayNightChange(true);
    EXPECT_EQ(r.color, (Color{0.9f, 0.8f, 0.7f, 1.0f}));
    house.GetComponent<ISwitchTarget>()->ChangeState(true);
    EXPECT_EQ(r.color, changer.color);
}

}  // namespace
}  // namespace Orvel::Core::testing
