/*
 * Builds a small scene and attaches an animator whose controller is parsed from JSON text in the
 * constructor. The members create the objects in declaration order, then the constructor body adds
 * the head's sprite parts and the animator. Tests derive from the fixture, advance the world with
 * Frames, and read the outcome from the animator, from X or from what the probe collected. The
 * keyed positions differ between states, so the figure's x alone tells which state is showing.
 */
#pragma once
// A figure with a head, a dot and a probe, animated by a controller written in place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/ControllerFile.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteResolver.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Testing {

// Takes the operations and the float field that the test clips call and key.
class AnimProbe : public Component {
public:
    // Keyed from 0 to 4 over one second by the "plain" clip, so it reads 2.4 at 0.6 s.
    float amount = 0;
    std::vector<int> pings;
    std::vector<std::string> words;
    void Ping(int n) { pings.push_back(n); }
    void Say(std::string w) { words.push_back(std::move(w)); }
};

// Idle holds x at 0 and Wave holds it at 10, while Hold mixes the same two values by the Blend
// parameter. Idle's clip loops each second and its exit time is 2, so left alone it gives way to
// Wave after two seconds. The tests' expected numbers are worked out from these keys, so a change
// here changes them.
inline const char* kFigureController = R"({
  "parameters": [ { "name": "Blend", "default": 0 } ],
  "layers": [
    { "name": "Base", "default": "Idle", "states": [
      { "name": "Idle",
        "clip": { "name": "idle", "length": 1, "loop": true,
                  "curves": [ { "property": "position.x", "keys": [[0, 0], [1, 0]] } ],
                  "events": [ { "time": 0.5, "function": "Ping", "argument": 7 } ] },
        "transitions": [ { "to": "Wave", "exitTime": 2 } ] },
      { "name": "Wave",
        "clip": { "name": "wave", "length": 2,
                  "curves": [ { "property": "position.x", "keys": [[0, 10], [2, 10]] } ],
                  "events": [ { "time": 0, "function": "Say", "argument": "hello" } ] } },
      { "name": "Hold", "blend": { "parameter": "Blend", "motions": [
          { "clip": { "name": "left", "curves": [ { "property": "position.x", "keys": [[0, 0]] } ] }, "threshold": 0 },
          { "clip": { "name": "right", "curves": [ { "property": "position.x", "keys": [[0, 10]] } ] }, "threshold": 1 } ] } },
      { "name": "None" } ] },
    { "name": "Face", "default": "Plain", "states": [
      { "name": "Plain",
        "clip": { "name": "plain", "length": 1, "curves": [
          { "path": "Head", "property": "sprite", "keys": [[0, "Head/Happy"], [0.5, "Head/Sad"]] },
          { "path": "Dot", "property": "active", "keys": [[0, true], [0.5, false]] },
          { "path": "Head", "property": "color.a", "keys": [[0, 1], [1, 0]] },
          { "component": "AnimProbe", "property": "amount", "keys": [[0, 0], [1, 4]] } ] } } ] } ]
})";

class AnimatorTest : public ::testing::Test {
protected:
    // One frame moves a one-second clip on by 0.1 of its normalised time, which keeps the tests'
    // sums simple.
    static constexpr float kTenth = 0.1f;

    AnimatorTest() {
        std::string error;
        // No clip lookup is passed, because the clips are written out inside the controller's
        // text.
        auto controller = ParseAnimatorController(kFigureController, "figure.json", "figure", nullptr, error);
        // EXPECT rather than ASSERT, since a fatal assertion returns from its function in a way a
        // constructor does not allow.
        EXPECT_TRUE(controller) << error;
        library = std::make_shared<SpriteLibraryAsset>();
        happy = Sprite::FromTexture(Texture::FromImage(Image(100, 100)));
        sad = Sprite::FromTexture(Texture::FromImage(Image(200, 50)));
        library->Add("Head", "Happy", happy);
        library->Add("Head", "Sad", sad);

        head.AddComponent<SpriteRenderer>();
        auto& resolver = head.AddComponent<SpriteResolver>();
        resolver.library = Asset<SpriteLibraryAsset>("faces", library);
        resolver.SetCategoryAndLabel("Head", "Happy");
        animator = &figure.AddComponent<Animator>();
        animator->controller = Asset<AnimatorController>("figure", controller);
    }

    void Frames(int n) { world.Step(n, kTenth); }
    float X() const { return figure.GetTransform().LocalPosition().x; }

    // Initialisers run in declaration order: the world must come before the figure, and the figure
    // before its children and probe.
    TestWorld world;
    SceneObject& figure = world.CreateObject("Figure");
    SceneObject& head = figure.CreateChild("Head");
    SceneObject& dot = figure.CreateChild("Dot");
    AnimProbe& probe = figure.AddComponent<AnimProbe>();
    Animator* animator = nullptr;
    std::shared_ptr<SpriteLibraryAsset> library;
    SpritePtr happy, sad;
};

}  // namespace Orvel::Testing
