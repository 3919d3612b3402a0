// The colours of a mix as the whirl and the jug show them: the liquid is the pieces' average made
// a little more saturated and darker, and the whirl's particles take each chosen colour equally
// often, eight at most.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "game/toys/mixer/MixerColors.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Game {
namespace {

struct LiquidCase {
    const char* name;
    std::vector<Color> pieces;
    Color expected;  // worked out by hand from the rule, in hue, saturation and value
};

class LiquidColor : public ::testing::TestWithParam<LiquidCase> {};

TEST_P(LiquidColor, IsTheAverageMoreSaturatedAndDarker) {
    const LiquidCase& c = GetParam();
    const Color got = MixLiquidColor(c.pieces, 0.85f);
    EXPECT_NEAR(got.r, c.expected.r, 1e-4f);
    EXPECT_NEAR(got.g, c.expected.g, 1e-4f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-4f);
    EXPECT_FLOAT_EQ(got.a, 0.85f);
}

INSTANTIATE_TEST_SUITE_P(
    Mixes, LiquidColor,
    ::testing::Values(
        // Average (0.95, 0.54, 0.26): hue 0.0676, saturation 0.726 -> 0.799, value 0.95 -> 0.8075.
        LiquidCase{"BananaAndStrawberry", {{1, 0.88f, 0.3f, 1}, {0.9f, 0.2f, 0.22f, 1}}, {0.8075f, 0.42415f, 0.16235f, 1}},
        // A grey has no saturation to raise: only darker.
        LiquidCase{"Grey", {{0.5f, 0.5f, 0.5f, 1}}, {0.425f, 0.425f, 0.425f, 1}},
        // Full red goes past full saturation, and the result is not clamped.
        LiquidCase{"RedIsNotClamped", {{1, 0, 0, 1}}, {0.85f, -0.085f, -0.085f, 1}},
        // The pieces' own alpha plays no part.
        LiquidCase{"KiwiAndBlueberry", {{0.48f, 0.7f, 0.26f, 0.2f}, {0.25f, 0.32f, 0.72f, 1}},
                   {0.297925f, 0.4335f, 0.4148f, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MixColors, HueSaturationValueGoesBothWays) {
    for (const Color c : {Color{0.2f, 0.6f, 0.9f, 1}, Color{0.9f, 0.1f, 0.5f, 1}, Color{0.3f, 0.8f, 0.1f, 1},
                          Color{0.7f, 0.7f, 0.2f, 1}, Color{0, 0, 0, 1}}) {
        const Color back = FromHsv(ToHsv(c));
        EXPECT_NEAR(back.r, c.r, 1e-5f);
        EXPECT_NEAR(back.g, c.g, 1e-5f);
        EXPECT_NEAR(back.b, c.b, 1e-5f);
    }
}

std::vector<Color> Palette(int n) {
    std::vector<Color> out;
    for (int i = 0; i < n; ++i) out.push_back(FromHsv({static_cast<float>(i) / static_cast<float>(n), 0.8f, 0.9f}));
    return out;
}

std::tuple<float, float, float> Key(Color c) { return {c.r, c.g, c.b}; }

// The choice keeps at most eight, each once, all from the pieces; with fewer it keeps them all in order.
TEST(MixColors, AtMostEightDifferentColoursAreChosen) {
    std::mt19937 random(7);
    std::vector<Color> chosen;
    for (int n : {1, 2, 8, 9, 12, 20}) {
        SCOPED_TRACE(n);
        const std::vector<Color> pieces = Palette(n);
        ChooseMixColors(pieces, random, chosen);
        ASSERT_EQ(chosen.size(), static_cast<size_t>(std::min(n, 8)));
        std::map<std::tuple<float, float, float>, int> seen;
        for (const Color& c : chosen) ++seen[Key(c)];
        EXPECT_EQ(seen.size(), chosen.size()) << "no colour twice";
        for (const Color& c : chosen)
            EXPECT_NE(std::find(pieces.begin(), pieces.end(), c), pieces.end());
        if (n <= 8) EXPECT_EQ(chosen, pieces);
    }
    // Over many mixes of twelve, every colour gets its turn.
    std::map<std::tuple<float, float, float>, int> picked;
    const std::vector<Color> twelve = Palette(12);
    for (int i = 0; i < 600; ++i) {
        ChooseMixColors(twelve, random, chosen);
        for (const Color& c : chosen) ++picked[Key(c)];
    }
    ASSERT_EQ(picked.size(), 12u);
    for (const auto& [colour, count] : picked) {
        EXPECT_GT(count, 400 * 0.8);  // 600 mixes x 8 of 12 = 400 each
        EXPECT_LT(count, 400 * 1.2);
    }
}

// A whirl drawing from the gradient of twelve pieces shows eight colours, each about an eighth
// of its particles.
TEST(MixColors, TheWhirlShowsEachChosenColourEquallyOften) {
    TestWorld world;
    std::mt19937 random(3);
    std::vector<Color> chosen;
    ChooseMixColors(Palette(12), random, chosen);
    SceneObject& o = world.CreateObject("Whirl");
    auto& whirl = o.AddComponent<ParticleSystem>();
    whirl.playOnAwake = false;
    whirl.maxParticles = 8000;
    whirl.startLifetime = {100, 100};
    MakeMixGradient(chosen, whirl.startColor);
    whirl.Emit(8000);
    std::map<std::tuple<float, float, float>, int> counts;
    for (const auto& p : whirl.Particles()) ++counts[Key(p.color)];
    ASSERT_EQ(counts.size(), 8u);
    for (const Color& c : chosen) {
        const int n = counts[Key(c)];
        EXPECT_GT(n, 1000 * 0.85) << n;
        EXPECT_LT(n, 1000 * 1.15) << n;
    }
    for (const auto& p : whirl.Particles()) EXPECT_FLOAT_EQ(p.color.a, 1);
}

}  // namespace
}  // namespace Orvel::Game
