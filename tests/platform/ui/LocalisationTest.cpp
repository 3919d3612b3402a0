/*
 * Checks how Localisation picks a language, looks texts up, reports bad tables and refreshes
 * labels. Most tests set a system culture, load the tables from the source tree and then read the
 * current language or a text. The order matters: the culture is set before the folder is loaded,
 * because the start language is expected right after loading. Problems are checked through the
 * world's log as well as through return values.
 */
#include <gtest/gtest.h>

#include "platform/localisation/Localisation.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/ui/UiFixture.h"

namespace Orvel::testing {
namespace {

// These are the tables under content/text, not test data, so changing the ParentInfo.Button text
// or adding a language there also changes what the tests below must expect.
const std::string kTextFolder = std::string(ORVEL_SOURCE_DIR) + "/content/text";

struct CultureCase {
    const char* name;
    const char* culture;
    const char* expected;
};

void PrintTo(const CultureCase& c, std::ostream* out) { *out << c.name; }

// The language at start follows the system's locale where the game has a table for it.
const CultureCase kCultures[] = {
    {"SwedishSweden", "sv_SE.UTF-8", "sv"},
    {"SwedishFinland", "sv_FI", "sv"},
    {"Greek", "el_GR.UTF-8", "el"},
    {"GermanAustria", "de_AT.UTF-8", "de"},
    {"SpanishMexico", "es_MX", "es"},
    {"UnsupportedGoesToEnglish", "ja_JP.UTF-8", "en"},
    {"PosixGoesToEnglish", "C", "en"},
    {"NoneGoesToEnglish", "", "en"},
};

class StartLanguage : public ::testing::TestWithParam<CultureCase> {};

// No language is chosen by hand: "de_AT.UTF-8" must lead to the table "de" although its region has
// no row of its own in the result, and "ja_JP.UTF-8" falls back to "en".
TEST_P(StartLanguage, FollowsTheSystemLocale) {
    TestWorld world;
    Localisation& l = Localisation::Of(world);
    l.SetSystemCulture(GetParam().culture);
    ASSERT_TRUE(l.LoadFolder(kTextFolder));
    // Stops the test here, because the next line dereferences the pointer.
    ASSERT_NE(l.Current(), nullptr);
    EXPECT_EQ(l.Current()->code, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cultures, StartLanguage, ::testing::ValuesIn(kCultures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Localisation, ReadsTheLocaleFromTheEnvironmentInItsOrder) {
    TestWorld world;
    Localisation& l = Localisation::Of(world);
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "el_GR.UTF-8", 1);
    ::setenv("LANG", "sv_SE.UTF-8", 1);
    // The empty LC_ALL is passed over, and LC_MESSAGES wins over LANG. "el_GR.UTF-8" loses its
    // encoding and gets a hyphen for its underscore.
    EXPECT_EQ(l.SystemCulture(), "el-GR");
    ::setenv("LC_ALL", "sv_FI.UTF-8@euro", 1);
    // Once LC_ALL has a value it comes before the other two, and the "@euro" modifier is cut off
    // along with the encoding.
    EXPECT_EQ(l.SystemCulture(), "sv-FI");
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANG");
    // With all three variables unset the culture is empty, which is the input of the
    // NoneGoesToEnglish row above.
    EXPECT_EQ(l.SystemCulture(), "");
}

TEST(Localisation, KeysInTwoLanguagesAndAMissingKeyShowsItselfWithOneWarning) {
    TestWorld world;
    Localisation& l = Localisation::Of(world);
    l.SetSystemCulture("en_GB");
    ASSERT_TRUE(l.LoadFolder(kTextFolder));
    EXPECT_EQ(l.Text("ParentInfo.Button"), "For parents");
    EXPECT_TRUE(l.Has("ParentInfo.BodyPrivacy"));
    ASSERT_TRUE(l.SetLanguage("sv"));
    EXPECT_EQ(l.Text("ParentInfo.Button"), "För föräldrar");
    EXPECT_FALSE(l.Has("No.Such.Key"));
    EXPECT_EQ(l.Text("No.Such.Key"), "No.Such.Key");
    // The same lookup again: the key comes back both times, but the log must hold one warning, not
    // two.
    EXPECT_EQ(l.Text("No.Such.Key"), "No.Such.Key");
    EXPECT_EQ(world.log.Count(LogLevel::Warning, "No text for key 'No.Such.Key'"), 1);
    // A language without a table is refused, and the current one stays in place.
    EXPECT_FALSE(l.SetLanguage("xx"));
    EXPECT_EQ(l.Current()->code, "sv");
    // Every language lists itself by its own name.
    std::vector<std::string> names;
    for (const Language& lang : l.SupportedLanguages()) names.push_back(lang.nativeName);
    // The order is that of the codes de, el, en, es, ru, sv and not of the names, so Ελληνικά
    // stands before English.
    EXPECT_EQ(names, (std::vector<std::string>{"Deutsch", "Ελληνικά", "English", "Español", "Русский", "Svenska"}));
}

TEST(Localisation, BadTablesAreReportedAndLeftOut) {
    TestWorld world;
    Localisation& l = Localisation::Of(world);
    EXPECT_FALSE(l.AddTable("not json", "a.json"));
    EXPECT_FALSE(l.AddTable(R"({"texts": {}})", "b.json"));
    EXPECT_FALSE(l.AddTable(R"({"language": {"code": "fi"}, "texts": []})", "c.json"));
    // One bad entry does not cost the whole table: "B" is reported as an error, while the table is
    // accepted and "A" stays usable.
    EXPECT_TRUE(l.AddTable(R"({"language": {"code": "fi"}, "texts": {"A": "a", "B": 3}})", "d.json"));
    // Codes are compared without regard to case, so "FI" collides with the "fi" loaded just
    // before.
    EXPECT_FALSE(l.AddTable(R"({"language": {"code": "FI"}, "texts": {}})", "e.json"));
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "b.json: field 'language.code' is missing"));
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "c.json: field 'texts' is missing or not an object"));
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "d.json: field 'texts.B' is not a string"));
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "e.json: a table for language 'FI' is already loaded"));
    // "fi" is the one table that was accepted, so the language chosen here must be that one for
    // "A" to be found.
    l.FollowSystemLanguage();
    EXPECT_EQ(l.Text("A"), "a");
}

class LocalizedLabels : public UiTest {};

TEST_F(LocalizedLabels, RefreshWhenTheLanguageChanges) {
    Localisation& l = Localisation::Of(world);
    l.SetSystemCulture("en_US");
    ASSERT_TRUE(l.LoadFolder(kTextFolder));
    RectTransform& r = Element("Button", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 80});
    auto& label = r.GetObject().AddComponent<TextLabel>();
    auto& localized = r.GetObject().AddComponent<LocalizedText>();
    // The label gets its text at once, with no frame step in between; the same holds for the
    // language changes below.
    localized.SetKey("ParentInfo.Button");
    EXPECT_EQ(label.text, "For parents");
    l.SetLanguage("ru");
    EXPECT_EQ(label.text, "Для родителей");
    r.GetObject().SetActive(false);
    l.SetLanguage("el");
    EXPECT_EQ(label.text, "Для родителей");  // switched off: no longer listening
    // Switching the object on again must fetch the text for the language chosen meanwhile, so the
    // label goes from Russian straight to Greek.
    r.GetObject().SetActive(true);
    EXPECT_EQ(label.text, "Για γονείς");
}

}  // namespace
}  // namespace Orvel::testing
