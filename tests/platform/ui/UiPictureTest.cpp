/*
 * Draws a small UI scene with the software backend and compares it with a reference picture. The
 * fixture sets up the screen and the backend at the same size, the test builds the elements, and
 * one world step comes before the frame is captured. The comparison allows small differences, so a
 * change to layout, text or sprites shows up while slight drawing noise does not.
 */
#include <gtest/gtest.h>

#include "platform/render/Renderer.h"
#include "platform/render/SoftwareRenderBackend.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/testing/ImageCompare.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/platform/ui/UiFixture.h"

namespace Orvel::testing {
namespace {

// A small screen with a panel, a button with a sprite, a sliced image and a text with a
// coloured link, drawn by the software backend and compared with the committed picture.
class UiPicture : public UiTest {
protected:
    // The base constructor has already built the world and its canvas when the renderer is fetched
    // from it. The backend must have the screen's 512 x 384.
    UiPicture() : UiTest(512, 384), sprites(std::string(ORVEL_SOURCE_DIR) + "/content/sprites") {
        renderer.SetBackend(std::make_unique<SoftwareRenderBackend>(512, 384));
    }
    Renderer& renderer = world.GetModule<Renderer>();
    SpriteLibrary sprites;
};

TEST_F(UiPicture, TextButtonAndImagesMatchTheReference) {
    ASSERT_TRUE(FontLibrary::Of(world).HasFont());
    // The anchors span the canvas, so the size is relative to it: -200 around a centred pivot
    // leaves a margin of 100 units on each side.
    RectTransform& panel = Element("Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-200, -200});
    panel.GetObject().AddComponent<UiImage>().color = {1, 0.95f, 0.8f, 1};
    RectTransform& title = Element("Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-80, 300}, &panel.GetObject());
    auto& text = title.GetObject().AddComponent<TextLabel>();
    text.fontSize = 96;
    text.alignment = TextAnchor::UpperCenter;
    text.text = "Hello <color=#D02020>red</color> and <color=#2040E0><link=\"more\">blue link</link></color> Ωж";
    Button& button = DigitButton("Star", {1024, 500}, 1, &panel.GetObject());
    button.GetObject().GetComponent<RectTransform>()->anchorMin = {0, 0};
    button.GetObject().GetComponent<RectTransform>()->sizeDelta = {260, 260};
    // DigitButton has already added the image, so the lookup finds it and just the sprite is
    // exchanged.
    button.GetObject().GetComponent<UiImage>()->sprite = sprites.Get("button_star");
    RectTransform& frame = Element("Frame", {0, 0}, {0, 0}, {0, 0}, {160, 160}, {500, 220}, &panel.GetObject());
    auto& sliced = frame.GetObject().AddComponent<UiImage>();
    sliced.sprite = sprites.Get("cup");
    sliced.imageType = UiImageType::Sliced;
    sliced.borderMin = sliced.borderMax = {24, 24};
    frame.GetObject().AddComponent<CanvasGroup>().alpha = 0.7f;
    world.Step();
    // A matching picture is not enough: an error logged on the way fails the test too.
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
    Image shot;
    ASSERT_TRUE(renderer.CaptureFrame(shot));
    ImageCompareOptions options;
    options.channelTolerance = 8;
    // The frame has 512 x 384 = 196608 pixels, so 0.004 of them is about 786.
    options.maxDifferingFraction = 0.004;
    auto result = CompareWithReference(
        shot, std::string(ORVEL_SOURCE_DIR) + "/tests/platform/ui/references/ui_panel.png", options);
    EXPECT_TRUE(result.passed) << result.message;
}

}  // namespace
}  // namespace Orvel::testing
