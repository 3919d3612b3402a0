#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/camera/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareRenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Testing {

inline constexpr Color32 kRed{255, 0, 0, 255};
inline constexpr Color32 kBlue{0, 0, 255, 255};
inline constexpr Color32 kGreen{0, 255, 0, 255};
inline constexpr Color32 kWhite{255, 255, 255, 255};
inline constexpr Color32 kBlack{0, 0, 0, 255};
inline constexpr Color32 kBackground{40, 40, 40, 255};

// A texture of w x h pixels, filled by a function of the pixel position.
template <class F>
SpritePtr MakeSprite(int w, int h, F&& fill, Vec2 pivot = {0.5f, 0.5f}) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.SetPixel(x, y, fill(x, y));
    return Sprite::FromTexture(Texture::FromImage(std::move(image)), pivot);
}

inline SpritePtr SolidSprite(Color32 c, int w = 20, int h = 20, Vec2 pivot = {0.5f, 0.5f}) {
    return MakeSprite(w, h, [c](int, int) { return c; }, pivot);
}

// Left half red, right half blue.
inline SpritePtr SplitSprite(int w = 20, int h = 20) {
    return MakeSprite(w, h, [w](int x, int) { return x < w / 2 ? kRed : kBlue; });
}

// A headless world drawing with the software renderer onto a 160 x 120 output, one world
// unit per 100 pixels, the world origin at pixel (80, 60).
class DrawingTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    DrawingTest() {
        renderer.SetBackend(std::make_unique<SoftwareRenderBackend>(kWidth, kHeight));
        renderer.SetView({0, 0}, kHeight / 200.0f);
        renderer.SetClearColor({kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1});
    }
    // The software output set the shared screen size; later tests expect the default.

    SpriteRenderer& AddSprite(const std::string& name, SpritePtr sprite, Vec3 position = {},
                              SceneObject* parent = nullptr) {
        SceneObject& o = world.CreateObject(name, parent);
        o.GetTransform().SetPosition(position);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = std::move(sprite);
        return r;
    }

    // Draws one frame and returns its pixels.
    const Image& Frame() {
        world.Step();
        EXPECT_TRUE(renderer.CaptureFrame(frame));
        return frame;
    }
    // The colour at world units (x, y).
    Color32 At(float x, float y) const {
        return frame.Pixel(static_cast<int>(80 + x * 100), static_cast<int>(60 - y * 100));
    }

    TestWorld world;
    Renderer& renderer = world.GetModule<Renderer>();
    Image frame;
};

inline ::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 3) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
        d(actual.b, expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << ") is not near (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ")";
}

}  // namespace Orvel::Testing
