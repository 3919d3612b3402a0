/*
 * Runs a table of addresses through Links::Open and checks which of them reach the opener. Each
 * row runs in a fresh TestWorld with a recording opener put in place before the call. An accepted
 * address must arrive at the recorder unchanged with no warning logged. A refused one must leave
 * the recorder empty and log a warning that contains the row's reason.
 */
#include <gtest/gtest.h>

#include "platform/links/LinkOpener.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::testing {
namespace {

struct AddressCase {
    const char* name;
    const char* address;
    bool opened;
    const char* why;  // part of the warning when refused
};

// googletest finds this by argument type and prints a failing row by its name instead of its raw
// bytes.
void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.name; }

const AddressCase kAddresses[] = {
    {"Https", "https://example.org/privacy", true, ""},
    {"HttpUpperCase", "HTTP://example.org", true, ""},
    // Handed over whole, as one argument: no shell ever reads it.
    {"ShellCharactersStayOneArgument", "http://x;rm -rf ~", true, ""},
    {"FileScheme", "file:///etc/passwd", false, "only http and https"},
    {"JavascriptScheme", "javascript:alert(1)", false, "only http and https"},
    {"LeadingDash", "-x", false, "starts with '-'"},
    {"ControlCharacter", "https://example.org/\nrm", false, "control character"},
    {"SchemeAlone", "https://", false, "only http and https"},
    {"Empty", "", false, "empty"},
};

class OpeningLinks : public ::testing::TestWithParam<AddressCase> {};

TEST_P(OpeningLinks, OnlyWebAddressesReachTheOpener) {
    const AddressCase& c = GetParam();
    TestWorld world;
    // Links takes ownership of the recorder, so the test keeps a reference to read it afterwards.
    auto& recorder = Links::Of(world).UseOpener(std::make_unique<RecordingLinkOpener>());
    EXPECT_EQ(Links::Of(world).Open(c.address), c.opened);
    if (c.opened) {
        EXPECT_EQ(recorder.opened, (std::vector<std::string>{c.address}));
        EXPECT_EQ(world.log.Count(LogLevel::Warning), 0);
    } else {
        EXPECT_TRUE(recorder.opened.empty());
        EXPECT_TRUE(world.log.Contains(LogLevel::Warning, c.why)) << c.address;
    }
}

// The names become part of the test names, so a new row needs a unique one made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Addresses, OpeningLinks, ::testing::ValuesIn(kAddresses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel::testing
