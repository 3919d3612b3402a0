/*
 * Pins down how Json reads, compares, converts and writes values. Two tables drive parameterised
 * tests: one of number texts with the kind and value they must get, one of refused texts with the
 * position and reason of the fault. Plain tests cover comparison across kinds, member order and
 * string escapes. Writing a value and parsing it again must give an equal value, a check that
 * recurs across the number and string tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/data/Json.h"

namespace Orvel {
namespace {

// The kinds numbers come out as decide what the codecs accept (a layer mask wants an unsigned,
// an int field refuses a fraction), so each form of number in text has its kind.
struct NumberCase {
    const char* text;
    Json::Type type;
    double value;
};

class JsonNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(JsonNumbers, ComeOutAsTheKindTheirTextHas) {
    const NumberCase& c = GetParam();
    Json j = Json::parse(c.text);
    EXPECT_EQ(j.type(), c.type) << c.text;
    // Exact comparison is intended. As doubles, 18446744073709551615 and 18446744073709551616 both
    // round to 2 to the power 64, so for those two cases only the type check above tells them
    // apart.
    EXPECT_EQ(j.get<double>(), c.value) << c.text;
    EXPECT_EQ(Json::parse(j.dump()), j) << "written back: " << j.dump();
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonNumbers,
                         ::testing::Values(NumberCase{"3", Json::Type::Unsigned, 3},
                                           NumberCase{"-3", Json::Type::Integer, -3},
                                           NumberCase{"2.5", Json::Type::Float, 2.5},
                                           NumberCase{"1e2", Json::Type::Float, 100},
                                           NumberCase{"1.0", Json::Type::Float, 1},
                                           NumberCase{"18446744073709551615", Json::Type::Unsigned, 18446744073709551615.0},
                                           // Beyond 64 bits: still JSON, read as a number with a fraction.
                                           NumberCase{"18446744073709551616", Json::Type::Float, 18446744073709551616.0}),
                         [](const ::testing::TestParamInfo<NumberCase>& info) {
                             // A gtest name may not contain '-' or '.', so these are spelled out:
                             // "-3" becomes Minus3 and "2.5" becomes 2Point5.
                             std::string name;
                             for (const char* c = info.param.text; *c; ++c)
                                 name += *c == '-' ? std::string("Minus") : *c == '.' ? std::string("Point") : std::string(1, *c);
                             return name;
                         });

TEST(Json, NumbersCompareByValueAcrossKindsAndConvertWithoutOverflow) {
    EXPECT_EQ(Json(3), Json::parse("3"));
    EXPECT_EQ(Json(3.0f), Json::parse("3"));
    // A plain conversion of -1 to unsigned 64 bits would give exactly this number, so the
    // comparison has to look at the sign first.
    EXPECT_NE(Json(-1), Json(18446744073709551615ull));
    EXPECT_NE(Json(1), Json(true));
    // Out of the target's range clamps: never a cast that overflows.
    EXPECT_EQ(Json::parse("1e300").get<int>(), INT_MAX);
    EXPECT_EQ(Json::parse("-1e300").get<int>(), INT_MIN);
    // The lower end of unsigned is 0, so a negative number clamps there instead of wrapping to a
    // huge value.
    EXPECT_EQ(Json::parse("-5").get<unsigned>(), 0u);
    EXPECT_EQ(Json::parse("1e300").get<float>(), std::numeric_limits<float>::max());
}

TEST(Json, ObjectsKeepOneMemberPerKeyInKeyOrderTheLastOneWinning) {
    const Json j = Json::parse(R"({"b": 1, "a": 2, "b": 3, "c": {"z": 1, "y": 2}})");
    // Four members in the text but three distinct keys: the second "b" replaces the first, so
    // j["b"] is 3.
    ASSERT_EQ(j.size(), 3u);
    std::string keys;
    for (const auto& [key, value] : j.items()) keys += key;
    EXPECT_EQ(keys, "abc");
    EXPECT_EQ(j["b"], Json(3));
    // Reading an absent key of a const object gives null and adds no member; find tells absent
    // apart from a stored null.
    EXPECT_TRUE(j["missing"].is_null());
    EXPECT_EQ(j.find("missing"), j.end());
    // Built in another order, the same object.
    Json built = Json::object();
    // Indexing the not yet existing "c" makes it an object on the way, so nested members can be
    // written directly.
    built["c"]["y"] = 2;
    built["c"]["z"] = 1;
    built["b"] = 3;
    built["a"] = 2;
    EXPECT_EQ(built, j);
    EXPECT_EQ(built.dump(), R"({"a":2,"b":3,"c":{"y":2,"z":1}})");
    EXPECT_EQ((Json{{"key", 1}, {"data", "x"}}), Json::parse(R"({"data": "x", "key": 1})"));
}

TEST(Json, StringsComeBackThroughWritingAndReading) {
    Json j = Json::parse(R"(["caf\u00e9", "\ud83d\ude00", "tab\there", "quote\"back\\slash", "\u0001"])");
    EXPECT_EQ(j[0].get<std::string>(), "caf\xc3\xa9");
    EXPECT_EQ(j[1].get<std::string>(), "\xf0\x9f\x98\x80");
    EXPECT_EQ(j[4].get<std::string>(), "\x01");
    EXPECT_EQ(Json::parse(j.dump()), j) << j.dump();
    EXPECT_EQ(Json::parse(j.dump(2)), j) << j.dump(2);
}

// Refused text is named by line and column of the fault.
struct RefusedCase {
    const char* what;
    std::string text;
    // Both count from 1. In BadLiteral the second line is two spaces, "tru" in columns 3 to 5 and
    // '}' in column 6, where the literal breaks off; in TooDeep it is the 1025th bracket that goes
    // past the limit.
    size_t line, column;
    const char* reason;
};

class JsonRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(JsonRefused, SaysWhereAndWhy) {
    const RefusedCase& c = GetParam();
    Json out;
    JsonError error;
    EXPECT_FALSE(Json::Read(c.text, out, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.column, c.column);
    EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
    // The same text through the other entry point: Read returns false and fills in the error,
    // parse throws.
    EXPECT_THROW(Json::parse(c.text), JsonParseError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRefused,
    ::testing::Values(RefusedCase{"BadLiteral", "{\"a\":\n  tru}", 2, 6, "invalid literal"},
                      RefusedCase{"Empty", "", 1, 1, "unexpected end of input"},
                      RefusedCase{"TrailingComma", "[1,\n2,]", 2, 3, "unexpected ']'"},
                      RefusedCase{"TextAfterTheValue", "{} x", 1, 4, "expected end of input"},
                      RefusedCase{"BrokenUtf8", "[\"\xff\"]", 1, 3, "invalid string"},
                      RefusedCase{"TooDeep", std::string(1025, '[') + std::string(1025, ']'), 1, 1025,
                                  "nested deeper than 1024"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.what; });

}  // namespace
}  // namespace Orvel
