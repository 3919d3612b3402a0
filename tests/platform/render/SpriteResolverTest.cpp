/*
 * Tests the path from a sprite library's JSON text to the sprite a renderer shows. The parsing
 * tests feed text through ParseWith and look at the categories and labels, or at the error text.
 * The resolver tests build a library in code, then set a category and label on a resolver and
 * expect the renderer beside it to change within that call. The library comes from the resolver
 * itself or from a link higher up in the rig.
 */
#include <gtest/gtest.h>

#include "platform/render/SpriteLibraryAsset.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteResolver.h"
#include "platform/render/SpriteSkin.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

SpritePtr Box(int w, int h, std::string name) {
    return Sprite::FromTexture(Texture::FromImage(Image(w, h)), {0.5f, 0.5f}, 100.0f, std::move(name));
}

SpriteLibraryPtr ParseWith(const char* text, std::string& error) {
    // Replaces loading from disk: one name fails with a reason, which the parser is expected to
    // quote in its error, and other names give a box that carries the name.
    SpriteNameResolver sprites = [](const std::string& name, std::string& why) -> SpritePtr {
        if (name == "missing") {
            why = "no file";
            return nullptr;
        }
        return Box(name.size() * 10, 10, name);
    };
    return ParseSpriteLibrary(text, "bird.spritelib.json", sprites, error);
}

TEST(SpriteLibrary, CategoriesKeepTheirLabelsInFileOrder) {
    std::string error;
    auto library = ParseWith(R"({"categories": {"Hand": {"Wave": "hand_wave", "Fist": "hand_fist"},
                                               "Head": {"Sad": "head_sad", "Happy": "head_happy", "None": ""}}})",
                             error);
    ASSERT_TRUE(library) << error;
    // Neither first label comes first in the alphabet (Fist and Happy would), so sorted storage
    // would fail here.
    EXPECT_EQ(library->FirstLabel("Hand"), "Wave");
    EXPECT_EQ(library->FirstLabel("Head"), "Sad");
    EXPECT_EQ(library->FirstLabel("Tail"), "");
    EXPECT_TRUE(library->Contains("Head", "Happy"));
    EXPECT_TRUE(library->Contains("Head", "None"));
    EXPECT_FALSE(library->GetSprite("Head", "None")) << "an empty name is a label that shows nothing";
    EXPECT_FALSE(library->Contains("Hand", "Happy"));
    EXPECT_EQ(library->GetSprite("Hand", "Fist")->Name(), "hand_fist");
}

TEST(SpriteLibrary, MistakesNameTheFileAndTheEntry) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"[", "bird.spritelib.json:1:2: not valid JSON"},
        {"{}", "bird.spritelib.json: categories: expected an object of categories"},
        {R"({"categories": {"Head": ["a"]}})", "categories.Head: expected an object of label: sprite name"},
        {R"({"categories": {"Head": {"Happy": 3}}})", "categories.Head.Happy: expected a sprite name"},
        {R"({"categories": {"Head": {"Happy": "missing"}}})", "categories.Head.Happy: missing Sprite 'missing': no file"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseWith(c.text, error)) << c.text;
        // A part of the message is enough to match. For the lone bracket the position 1:2 is just
        // past it, where the input ends.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

class ResolverTest : public ::testing::Test {
protected:
    ResolverTest() {
        auto lib = std::make_shared<SpriteLibraryAsset>();
        // At Box's 100 pixels per unit the two heads are 1 and 3 units wide, the sizes the bounds
        // checks look for.
        lib->Add("Head", "Small", Box(100, 100, "small"));
        lib->Add("Head", "Wide", Box(300, 100, "wide"));
        library = Asset<SpriteLibraryAsset>("bird", lib);
    }

    TestWorld world;
    Asset<SpriteLibraryAsset> library;
};

TEST_F(ResolverTest, ALabelChangeShowsAtOnceWithTheSkinsBoundsInTheSameFrame) {
    SceneObject& head = world.CreateObject("Head");
    head.GetTransform().SetPosition({2, 0, 0});
    auto& renderer = head.AddComponent<SpriteRenderer>();
    auto& resolver = head.AddComponent<SpriteResolver>();
    auto& skin = head.AddComponent<SpriteSkin>();
    resolver.library = library;
    resolver.SetCategoryAndLabel("Head", "Small");
    world.Step(1);
    EXPECT_EQ(renderer.sprite->Name(), "small");
    EXPECT_FLOAT_EQ(skin.GetBounds().Size().x, 1.0f);

    resolver.SetLabel("Wide");  // no frame in between
    EXPECT_EQ(renderer.sprite->Name(), "wide");
    EXPECT_EQ(resolver.GetCategory(), "Head");
    // The bounds follow the current sprite and transform when asked for, so 300 pixels show as 3
    // units without a step.
    EXPECT_FLOAT_EQ(skin.GetBounds().Size().x, 3.0f);
    EXPECT_FLOAT_EQ(skin.GetBounds().center.x, 2.0f);
    head.GetTransform().SetPosition({5, 0, 0});
    EXPECT_FLOAT_EQ(skin.GetBounds().center.x, 5.0f) << "the bone moved";

    resolver.SetLabel("Gone");
    EXPECT_FALSE(renderer.sprite) << "a label the library lacks shows nothing";
    EXPECT_FALSE(resolver.Refresh());
}

TEST_F(ResolverTest, AResolverWithoutALibraryUsesTheRigsLink) {
    SceneObject& rig = world.CreateObject("Rig");
    rig.AddComponent<SpriteLibraryLink>().library = library;
    SceneObject& head = rig.CreateChild("Head");
    auto& renderer = head.AddComponent<SpriteRenderer>();
    // The resolver's own library is left unset, so it has to find the link on its parent. The link
    // is in place before the label is set because the lookup happens inside this call, with no
    // step to repeat it.
    head.AddComponent<SpriteResolver>().SetCategoryAndLabel("Head", "Wide");
    EXPECT_EQ(renderer.sprite->Name(), "wide");
}

}  // namespace
}  // namespace Orvel
