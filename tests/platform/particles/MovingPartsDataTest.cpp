// The moving parts read from scene data as the game's scenes write them.
#include <gtest/gtest.h>

#include "platform/data/AssetCatalogue.h"
#include "platform/data/SceneFile.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteShape.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

// One scene text goes through the loader and the fields are read back from the finished
// components, so parsing, enum names, object references and defaults are checked together.
TEST(MovingPartsData, AParticleSystemAndASpriteShapeReadTheirFields) {
    TestWorld world;
    ASSERT_TRUE(LoadSceneText(world, R"({"objects": [
      {"name": "Cup", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]},
      {"name": "Stream", "components": [{"type": "ParticleSystem", "fields": {
          "playOnAwake": false, "emissionRate": 40, "shape": "Cone", "shapeRadius": 0.2,
          "startColor": {"mode": "Fixed", "keys": [[0, [1, 0, 0, 1]], [0.5, [0, 0, 1]]]},
          "sizeOverLifetime": [[0, 1], [1, 0]], "triggerColliders": ["Cup"], "sortingOrder": 3}}]},
      {"name": "Dough", "components": [{"type": "SpriteShape", "fields": {
          "closed": false, "detail": 4, "outlineWidth": 0.2,
          "points": [[0, 0], {"position": [1, 0], "leftTangent": [0, 0.5]}]}}]}]})",
                              "place.json"));
    Scene& scene = *world.ActiveScene();
    auto* stream = scene.FindRoot("Stream")->GetComponent<ParticleSystem>();
    ASSERT_TRUE(stream);
    // The object is active after loading, so only "playOnAwake": false keeps the system from
    // running.
    EXPECT_FALSE(stream->IsPlaying());
    EXPECT_FLOAT_EQ(stream->emissionRate, 40);
    EXPECT_EQ(stream->shape, ParticleShape::Cone);
    EXPECT_EQ(stream->startColor.mode, Gradient::Mode::Fixed);
    // In Fixed mode a colour holds until the next key: 0.75 lies past the key at 0.5, so that
    // key's blue comes back unblended. Its data has three numbers, and the missing alpha reads as
    // 1.
    EXPECT_EQ(stream->startColor.Evaluate(0.75f), (Color{0, 0, 1, 1}));
    // The curve runs straight from 1 at 0 to 0 at 1, so a quarter of the way along it gives 1 -
    // 0.25 = 0.75.
    EXPECT_FLOAT_EQ(stream->sizeOverLifetime.Evaluate(0.25f), 0.75f);
    ASSERT_EQ(stream->triggerColliders.size(), 1u);
    // The data gives only the object's name; it must resolve to the collider component on that
    // object.
    EXPECT_EQ(stream->triggerColliders[0].Get(), scene.FindRoot("Cup")->GetComponent<BoxCollider>());
    EXPECT_EQ(stream->sortingOrder, 3);

    auto* dough = scene.FindRoot("Dough")->GetComponent<SpriteShape>();
    ASSERT_TRUE(dough);
    // A point may be a bare pair or an object with tangents; the list mixes both forms.
    ASSERT_EQ(dough->PointCount(), 2);
    EXPECT_EQ(dough->GetLeftTangent(1), (Vec2{0, 0.5f}));
    // An open shape of two points has one span, and detail 4 cuts it into four segments, which
    // have 4 + 1 = 5 ends.
    EXPECT_EQ(dough->OutlinePoints().size(), 5u) << "one curved span of four segments";
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

TEST(MovingPartsData, BadValuesNameTheFileObjectComponentAndField) {
    struct Case {
        const char* fields;
        const char* expected;
    } cases[] = {
        {R"("ParticleSystem", "fields": {"startColor": [2, 0, 0]})", "field 'startColor': expected a colour"},
        {R"("ParticleSystem", "fields": {"startColor": {"keys": [[0.5, [1, 1, 1]], [0.2, [1, 1, 1]]]}})",
         "field 'startColor': keys[1]"},
        {R"("ParticleSystem", "fields": {"sizeOverLifetime": "big"})", "field 'sizeOverLifetime'"},
        {R"("ParticleSystem", "fields": {"shape": "Star"})", "field 'shape'"},
        {R"("SpriteShape", "fields": {"points": [{"where": [0, 0]}]})", "field 'points[0]': unknown point key 'where'"},
        {R"("SpriteResolver", "fields": {"library": "nowhere"})", "field 'library': missing SpriteLibraryAsset 'nowhere'"},
        {R"("Animator", "fields": {"controller": "nowhere"})", "field 'controller': missing AnimatorController 'nowhere'"},
    };
    // A fresh world for each case keeps the messages of one case from satisfying the checks of the
    // next.
    for (const Case& c : cases) {
        TestWorld world;
        world.GetModule<AssetCatalogue>().SetContentRoot(ORVEL_SOURCE_DIR "/content/test");
        // Each fragment starts with the type's value and closes its own fields object; the tail
        // closes the component, its list, the object, the object list and the root.
        std::string text = std::string(R"({"objects": [{"name": "Toy", "components": [{"type": )") + c.fields + "}]}]}";
        LoadSceneText(world, text, "toy.json");
        EXPECT_TRUE(world.log.Contains(LogLevel::Error, "toy.json")) << c.fields;
        EXPECT_TRUE(world.log.Contains(LogLevel::Error, "'Toy'")) << c.fields;
        // On failure the last log entry is printed; the empty check is needed because back() on an
        // empty container is undefined.
        EXPECT_TRUE(world.log.Contains(LogLevel::Error, c.expected)) << c.fields << "\n"
                                                                      << (world.log.Entries().empty() ? std::string()
                                                                                                      : world.log.Entries().back().text);
    }
}

}  // namespace
}  // namespace Orvel
