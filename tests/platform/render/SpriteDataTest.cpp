/*
 * Checks how sprite settings get from files into the running objects. Scene text is loaded through
 * Load(), which collects mistakes in a list, and the components are then looked up and compared
 * field by field. The last test skips the scene and loads single pictures together with the JSON
 * settings file of the same name beside them. In both, a bad value must be reported in words that
 * name the field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/data/AssetCatalogue.h"
#include "platform/data/SceneFile.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteField.h"
#include "platform/render/SpriteMask.h"
#include "tests/platform/render/DrawingFixture.h"

namespace Orvel::Testing {
namespace {

class SpriteData : public DrawingTest {
protected:
    // Sprite names in the scene texts, such as "block_red", are looked up under this folder, so it
    // must be set before Load().
    SpriteData() { world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content"); }
    // The result stays true when single fields are wrong; those are told through the errors list,
    // so a test has to look at both.
    bool Load(const std::string& text) { return LoadSceneText(world, text, "room.json", nullptr, &errors); }
    std::vector<std::string> errors;
};

TEST_F(SpriteData, RendererFieldsComeFromTheSceneFile) {
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "Box", "components": [{"type": "SortingGroup", "fields": {"sortingOrder": 4}}],
         "children": [
           {"name": "Block", "transform": {"position": [0.1, 0, 0]},
            "components": [{"type": "SpriteRenderer", "fields": {
              "sprite": "block_red", "color": [1, 1, 1, 0.5], "flipX": true, "flipY": false,
              "sortingLayerName": "Default", "sortingOrder": 3, "drawMode": "Tiled", "size": [2, 1],
              "maskInteraction": "VisibleOutsideMask"}}]},
           {"name": "Window", "components": [{"type": "SpriteMask", "fields": {"sprite": "button_star", "alphaCutoff": 0.5}}]}
         ]}]})"));
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    SceneObject* block = world.ActiveScene()->FindRoot("Box")->Find("Block");
    ASSERT_TRUE(block);
    auto* r = block->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->sprite);
    EXPECT_EQ(r->sprite->Name(), "block_red");
    EXPECT_FLOAT_EQ(r->sprite->Size().x, 1.3f);
    EXPECT_EQ(r->color, (Color{1, 1, 1, 0.5f}));
    EXPECT_TRUE(r->flipX);
    EXPECT_EQ(r->sortingOrder, 3);
    EXPECT_EQ(r->drawMode, SpriteDrawMode::Tiled);
    EXPECT_EQ(r->size, (Vec2{2, 1}));
    EXPECT_EQ(r->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(world.ActiveScene()->FindRoot("Box")->GetComponent<SortingGroup>()->sortingOrder, 4);
    auto* mask = world.ActiveScene()->FindRoot("Box")->Find("Window")->GetComponent<SpriteMask>();
    EXPECT_FLOAT_EQ(mask->alphaCutoff, 0.5f);
    Frame();
    // The block is the one sprite drawn; the mask in "Window" does not count as one.
    EXPECT_EQ(renderer.LastStats().sprites, 1);
}

TEST_F(SpriteData, MistakesAreNamedAndTheRestLoads) {
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "A", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "no_such_art", "sortingOrder": 2}}]},
        {"name": "B", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "ball_orange", "drawMode": "Sliced"}}]}
    ]})"));
    // The mistakes come in the order of the objects: first A's missing picture, then B's draw
    // mode.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("object 'A', component 'SpriteRenderer', field 'sprite'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no_such_art"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("field 'drawMode'"), std::string::npos) << errors[1];
    auto* a = world.ActiveScene()->FindRoot("A")->GetComponent<SpriteRenderer>();
    // A refused field keeps its default (no sprite here, Simple mode for B), while the other field
    // of the same component is still applied.
    EXPECT_FALSE(a->sprite);
    EXPECT_EQ(a->sortingOrder, 2);
    auto* b = world.ActiveScene()->FindRoot("B")->GetComponent<SpriteRenderer>();
    EXPECT_TRUE(b->sprite);
    EXPECT_EQ(b->drawMode, SpriteDrawMode::Simple);
}

TEST(SpriteFile, SettingsBesideThePictureSetPivotScaleAndRegion) {
    std::string folder = ::testing::TempDir() + "orvel-sprite-files";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(Image(40, 20, {1, 2, 3, 255}).SavePng(folder + "/plank.png"));
    // The stream is a temporary and closes at the end of the statement, so the settings are on
    // disk before the sprite is loaded.
    std::ofstream(folder + "/plank.json") << R"({"pivot": [0.5, 0], "pixelsPerUnit": 20, "region": [0, 0, 20, 20]})";
    std::string error;
    auto plank = LoadSpriteFile(folder + "/plank.png", "plank", error);
    ASSERT_TRUE(plank) << error;
    EXPECT_EQ(plank->Pivot(), (Vec2{0.5f, 0}));
    EXPECT_EQ(plank->Region(), (PixelRect{0, 0, 20, 20}));
    // The region's 20 pixels at 20 pixels per unit make 1 unit. The whole 40 pixel picture would
    // give 2, so this also shows that the region is used.
    EXPECT_FLOAT_EQ(plank->Size().x, 1.0f);

    ASSERT_TRUE(Image(8, 8).SavePng(folder + "/bent.png"));
    // A scale must be above 0 because sizes are divided by it; the sprite is refused as a whole
    // instead of falling back to a default.
    std::ofstream(folder + "/bent.json") << R"({"pixelsPerUnit": -1})";
    EXPECT_FALSE(LoadSpriteFile(folder + "/bent.png", "bent", error));
    EXPECT_NE(error.find("\"pixelsPerUnit\" must be a number above 0"), std::string::npos) << error;

    // The file is emptied first, so the unreadable text replaces the earlier settings and a
    // different error is expected for the same picture.
    std::ofstream(folder + "/bent.json", std::ios::trunc) << "{ not json";
    EXPECT_FALSE(LoadSpriteFile(folder + "/bent.png", "bent", error));
    EXPECT_NE(error.find("not a JSON object"), std::string::npos) << error;
}

}  // namespace
}  // namespace Orvel::Testing
