// Sampling curves and gradients outside their keys: before, after, between, and at a NaN
// (which a zero-length stretch or a broken computation upstream can hand in).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/SoundEventDescription.h"
#include "platform/particles/Gradient.h"

namespace Orvel {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct SampleCase {
    const char* name;
    float at;
    float expected;
};

// Keys (0.2, 10) and (0.6, 30).
const SampleCase kCases[] = {
    {"BeforeTheFirstKey", 0.0f, 10.0f},
    {"OnTheFirstKey", 0.2f, 10.0f},
    {"HalfWay", 0.4f, 20.0f},
    {"AfterTheLastKey", 1.0f, 30.0f},
    {"NaNReadsAsTheStart", kNaN, 10.0f},
    {"MinusInfinityIsBeforeTheStart", -std::numeric_limits<float>::infinity(), 10.0f},
    {"InfinityIsPastTheEnd", std::numeric_limits<float>::infinity(), 30.0f},
};

class CurveSampling : public ::testing::TestWithParam<SampleCase> {};

TEST_P(CurveSampling, ParticleCurve) {
    Curve c;
    c.keys = {{0.2f, 10.0f}, {0.6f, 30.0f}};
    EXPECT_FLOAT_EQ(c.Evaluate(GetParam().at), GetParam().expected);
}

TEST_P(CurveSampling, SoundEventCurve) {
    SoundEventCurve c;
    c.keys = {{0.2f, 10.0f}, {0.6f, 30.0f}};
    EXPECT_FLOAT_EQ(c.Evaluate(GetParam().at), GetParam().expected);
}

TEST_P(CurveSampling, GradientRedChannel) {
    Gradient g;
    g.keys = {{0.2f, Color{0.1f, 0, 0, 1}}, {0.6f, Color{0.3f, 0, 0, 1}}};
    EXPECT_NEAR(g.Evaluate(GetParam().at).r, GetParam().expected / 100.0f, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Keys, CurveSampling, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel
