/*
 * Checks that the sprite effect components can be filled from scene data. A table row gives a
 * component type, one of its fields and a JSON value; the first test loads each row in one shared
 * world, then passes the same table with a list of types to a check that every field has a row.
 * The second test loads a scene with a bad colour and looks at both the reported error and the
 * value the component keeps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/sprites/ColorChanger.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/SceneFile.h"
#include "tests/platform/data/FieldCaseKit.h"

namespace Orvel::Core::testing {
namespace {

using Orvel::Testing::FieldCase;

// Component JSON shared by the rows whose field is tested together with a SpriteRenderer.
#define RENDERER R"({"type": "SpriteRenderer"})"

// The values are raw JSON text, so strings carry their own quotes. Rows that refer to an object
// name it by type and field, as in SpriteForcer_resolver.
const FieldCase kEffectFields[] = {
    {"SpriteSwap", "startSprite", R"("wolf_head_happy")"},
    {"SpriteSwap", "sprite", R"("wolf_arm_side")"},
    {"SpriteSwap", "forceToStart", "true"},
    {"SpriteSelectChange", "autoFillGroups", "true"},
    {"SpriteSelectChange", "groups", R"(["SpriteSelectChange_groups"])", R"({"type": "SortingGroup"})"},
    {"SpriteSelectChange", "renderers", R"(["SpriteSelectChange_renderers"])", RENDERER},
    {"SpriteSelectChange", "layer", R"("Front")"},
    {"SpriteSelectChange", "order", "3"},
    {"SpriteAlphaTransition", "renderer", R"("SpriteAlphaTransition_renderer")", RENDERER},
    {"SpriteAlphaTransition", "easeType", R"("OutBack")"},
    {"SpriteForcer", "resolver", R"("SpriteForcer_resolver")", R"({"type": "SpriteResolver"})"},
    {"SpriteForcer", "category", R"("Arm")"},
    {"SpriteForcer", "label", R"("Wolf_Arm_Hold")"},
    {"SpriteLayerChanger", "renderers", R"(["SpriteLayerChanger_renderers"])", RENDERER},
    {"SpriteLayerChanger", "layerName", R"("Front")"},
    {"SpriteMaskAuto", "monitorNodes", R"(["SpriteMaskAuto_monitorNodes"])"},
    {"SpriteMaskInteractionChange", "maskInteraction", R"("VisibleInsideMask")"},
    {"SpriteTileResize", "target", R"("SpriteTileResize_target")", RENDERER},
    {"SpriteTileResize", "isDynamic", "true", RENDERER},
    {"ColorChanger", "targetRenderer", R"("ColorChanger_targetRenderer")", RENDERER},
    {"ColorChanger", "color", "[0.25, 0.5, 0.75, 0.5]"},
};

TEST(SpriteEffectsData, EveryFieldLoadsFromData) {
    TestWorld world;
    world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content/test");
    for (const FieldCase& c : kEffectFields) Orvel::Testing::ExpectFieldLoads(world, c);
    // The types are listed apart from the table, so a new component has to be entered in both.
    Orvel::Testing::ExpectEveryFieldHasACase(
        kEffectFields, {"SpriteSwap", "SpriteSelectChange", "SpriteAlphaTransition", "SpriteForcer", "SpriteLayerChanger",
                        "SpriteMaskAuto", "SpriteMaskInteractionChange", "SpriteTileResize", "ColorChanger"});
}

// A refused value does not stop the load: Lamp and its ColorChanger still exist, and the colour
// stays white instead of taking the red of 2. The size is asserted first because errors[0] may not
// be read on an empty list.
TEST(SpriteEffectsData, AColourOutsideZeroToOneIsRefused) {
    TestWorld world;
    std::vector<std::string> errors;
    LoadSceneText(world, R"({"objects": [{"name": "Lamp", "components": [{"type": "SpriteRenderer"},
        {"type": "ColorChanger", "fields": {"targetRenderer": "Lamp", "color": [2, 0, 0, 1]}}]}]})",
                  "lamp.json", nullptr, &errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("'ColorChanger', field 'color'"));
    EXPECT_THAT(errors[0], ::testing::HasSubstr("out of range"));
    auto* changer = world.ActiveScene()->FindRoot("Lamp")->GetComponent<ColorChanger>();
    EXPECT_EQ(changer->color, Color::White());
}

}  // namespace
}  // namespace Orvel::Core::testing
