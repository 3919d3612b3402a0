/*
 * Builds a room out of sprites, renders it in software and compares the captured frame with a
 * stored picture. Place and Band create the objects and hand back their renderers for further
 * changes; one world step then draws them. The sprite count and the error log are checked before
 * the picture, which tells a missing sprite from a changed one.
 */
#include <gtest/gtest.h>

#include "platform/camera/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareRenderBackend.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/ImageCompare.h"
#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

// The placeholder art laid out as a room, drawn small and compared with the committed
// picture: catches changes to the drawing path and to the art alike.
class ArtRoomPicture : public ::testing::Test {
protected:
    ArtRoomPicture() : sprites(std::string(ORVEL_SOURCE_DIR) + "/content/sprites") {
        renderer.SetBackend(std::make_unique<SoftwareRenderBackend>(512, 384));
        renderer.Layers().Set({"Background", "Default", "Items"});
    }

    // The name serves both as the object's name and as the key of the sprite. The layer must be
    // one of the three set in the constructor.
    SpriteRenderer& Place(const std::string& name, Vec3 at, const char* layer = "Items", int order = 0) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = sprites.Get(name);
        r.sortingLayerName = layer;
        r.sortingOrder = order;
        return r;
    }
    SpriteRenderer& Band(const std::string& name, Vec3 at, Vec2 size) {
        auto& r = Place(name, at, "Background");
        r.drawMode = SpriteDrawMode::Tiled;
        r.size = size;
        return r;
    }

    // Must stay above renderer, which is fetched from it during initialisation.
    TestWorld world;
    Renderer& renderer = world.GetModule<Renderer>();
    SpriteLibrary sprites;
};

TEST_F(ArtRoomPicture, RoomMatchesTheReference) {
    // The wall reaches down to 1.92 - 5.76 = -3.84, exactly where the floor begins. Together they
    // measure 20.48 by 15.36, the same 4:3 shape as the 512 by 384 frame.
    Band("wall", {0, 1.92f}, {20.48f, 11.52f});
    Band("floor", {0, -5.76f}, {20.48f, 3.84f});
    Place("shelf", {-5.5f, 2.6f}, "Default");
    Place("table", {4.2f, -2.4f}, "Default");
    auto& belt = Place("conveyor", {-5.5f, -4.3f}, "Default");
    belt.drawMode = SpriteDrawMode::Tiled;
    belt.size = {5.12f, 0.64f};
    Place("cart", {0.4f, -4.6f});
    Place("basket", {8.2f, -4.9f});
    Place("block_red", {-7.6f, -3.3f});
    Place("block_blue", {-7.6f, -2.0f}, "Items", 1);
    Place("block_green_small", {-5.2f, -3.55f});
    Place("block_yellow_long", {2.6f, -0.65f});
    Place("ball_orange", {5.4f, -0.5f});
    Place("ball_purple_big", {-1.6f, -5.4f});
    Place("ball_teal_small", {-3.4f, -3.6f});
    Place("button_star", {-4.2f, 3.3f});
    Place("toy_duck", {-6.6f, 3.35f});
    Place("cup", {-5.3f, 3.25f});
    Place("drum", {6.4f, -5.6f});
    // Created after the purple ball it belongs under, so it is the lower layer, not the order of
    // creation, that keeps it behind.
    Place("shadow", {-1.6f, -6.25f}, "Default");
    world.Step();
    // Two bands and 17 placed sprites; adding one to the room changes this number as well as the
    // picture.
    EXPECT_EQ(renderer.LastStats().sprites, 19);
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0) << "every sprite of the art is there";
    Image frame;
    ASSERT_TRUE(renderer.CaptureFrame(frame));
    ImageCompareOptions options;
    options.channelTolerance = 6;
    // Of 512 * 384 = 196608 pixels, about 393 may differ by more than the channel tolerance.
    options.maxDifferingFraction = 0.002;
    auto result = CompareWithReference(frame, std::string(ORVEL_SOURCE_DIR) +
                                                  "/tests/platform/render/references/art_room.png", options);
    EXPECT_TRUE(result.passed) << result.message;
}

}  // namespace
}  // namespace Orvel
