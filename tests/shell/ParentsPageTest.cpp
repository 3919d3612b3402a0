/*
 * Checks the page behind the gate: its texts in three languages and how they are stacked, what its
 * links open, how it is rebuilt, and how it slides in and closes. Each test first passes the gate
 * by answering whatever it asks. Most checks then go by the position of a text in the builder's
 * list, so they depend on the order of the sections.
 */
#include <string>

#include "shell/parents/HyperTextLinkOpen.h"
#include "shell/parents/TabShower.h"
#include "tests/shell/ParentsCornerFixture.h"

namespace Orvel::testing {
namespace {

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t i = text.find(part); i != std::string::npos; i = text.find(part, i + 1)) ++n;
    return n;
}

// The gate passed: the page is shown and built.
class ParentsPage : public ParentsCornerTest {
protected:
    explicit ParentsPage(const char* culture = "en_US.UTF-8") : ParentsCornerTest(culture) {}
    void OpenPage() {
        OpenGate();
        TapDigits(std::to_string(AskedSum()));
        world.StepSeconds(1);  // the page slides in
        ASSERT_TRUE(Active("ParentsCorner/Corner/Page"));
    }
    ParentInfoBuilder& Builder() { return Get<ParentInfoBuilder>("ParentsCorner/Corner/Page"); }
    // Index 0 is the main header; after it odd indices are section headers and even ones bodies,
    // so 4 is the second section's body and 6 the third's. A section left out moves the later ones
    // up, and at() throws past the end.
    TextLabel& Text(size_t i) { return *Builder().Texts().at(i)->GetObject().GetComponent<TextLabel>(); }
};

struct LanguageCase {
    const char* culture;
    const char* mainHeader;
    const char* privacyHeader;
};
void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.culture; }

class PageLanguages : public ParentsPage, public ::testing::WithParamInterface<LanguageCase> {
protected:
    // GetParam() is static, so it can be used here although the parameter base is constructed
    // after ParentsPage. The culture has to go through the constructor because the fixture loads
    // the texts and the scene there.
    PageLanguages() : ParentsPage(GetParam().culture) {}
};

TEST_P(PageLanguages, BuiltFromTheSystemLanguagesTextsStackedWithColouredLinks) {
    OpenPage();
    // Main header, then a header and a body for each of the three sections.
    ASSERT_EQ(Builder().Texts().size(), 7u);
    EXPECT_EQ(Text(0).text, GetParam().mainHeader);
    EXPECT_EQ(Text(3).text, GetParam().privacyHeader);
    const std::string contact = Text(6).text;
    EXPECT_EQ(Count(contact, "<color=#0000FF><link="), 2) << contact;
    EXPECT_EQ(Count(contact, "</link></color>"), 2) << contact;
    EXPECT_EQ(Count(Text(2).text, "<color="), 0) << "a body without links stays as it is";
    // Stacked top to bottom with the spacing between them, the page as tall as its texts.
    float bottom = 0, stacked = 0;
    // Canvas y grows upwards, so r.y is a text's bottom edge and r.y + r.height its top. Each top
    // must lie 32 below the bottom of the text before: a bottom at 500 puts the next top at 468.
    for (size_t i = 0; i < Builder().Texts().size(); ++i) {
        const UiRect r = Builder().Texts()[i]->Rect();
        EXPECT_GT(r.height, 20) << i;
        if (i > 0) EXPECT_NEAR(r.y + r.height, bottom - 32, 0.5f) << i;
        bottom = r.y;
        stacked += r.height + 32;
    }
    auto& content = Get<RectTransform>("ParentsCorner/Corner/Page/Scroll/Content");
    // The stack starts the main header template's offset (40, negated) below the top.
    EXPECT_NEAR(Builder().Texts()[0]->LocalPosition().y, -40, 0.5f);
    // The sum counts a spacing of 32 after every text, the last included: seven texts make 224,
    // and with the 40 at the top the content is 264 taller than its texts.
    EXPECT_NEAR(content.Height(), stacked + 40, 1.0f);
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

// With no name function the cases are numbered; the culture strings contain '-' and '.', which
// gtest doesn't accept in test names. PrintTo still shows the culture.
INSTANTIATE_TEST_SUITE_P(Languages, PageLanguages,
                         ::testing::Values(LanguageCase{"en_GB.UTF-8", "For parents", "Privacy"},
                                           LanguageCase{"de_DE.UTF-8", "Für Eltern", "Datenschutz"},
                                           LanguageCase{"es_ES.UTF-8", "Para padres", "Privacidad"}));

TEST_F(ParentsPage, ATappedLinkOpensItsAddressThroughTheOpener) {
    OpenPage();
    Vec2 at;
    ASSERT_TRUE(FindLink(Text(4), "privacy", at));
    TapCanvas(at);
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://orvel.example/privacy"}));
    ASSERT_TRUE(FindLink(Text(6), "website", at));
    TapCanvas(at);
    EXPECT_EQ(opener.opened.back(), "http://orvel.example/");
}

TEST_F(ParentsPage, AnotherSchemeIsRefusedAndAnUnmappedLinkDoesNothing) {
    OpenPage();
    auto& links = Get<HyperTextLinkOpen>("ParentsCorner/Corner/Page");
    // Replaces the whole list, so "contact" loses its mapping while the other two get schemes that
    // must be refused.
    links.mappings = {{"privacy", "file:///etc/passwd"}, {"website", "javascript:alert(1)"}};
    Vec2 at;
    ASSERT_TRUE(FindLink(Text(4), "privacy", at));
    TapCanvas(at);
    ASSERT_TRUE(FindLink(Text(6), "website", at));
    TapCanvas(at);
    ASSERT_TRUE(FindLink(Text(6), "contact", at));
    TapCanvas(at);  // no mapping left for it
    EXPECT_TRUE(opener.opened.empty());
    // One warning for each refused scheme; the tap on the unmapped link adds none.
    EXPECT_EQ(world.log.Count(LogLevel::Warning, "Link not opened"), 2);
}

TEST_F(ParentsPage, AMissingBodySkipsItsSectionWithAnErrorAndShowingAgainRebuilds) {
    OpenPage();
    SceneObject& page = Find("ParentsCorner/Corner/Page");
    Builder().androidKeys = {"About", "Nothing", "Privacy"};
    // Hiding and showing the page makes it build again from the changed keys.
    page.SetActive(false);
    page.SetActive(true);
    world.Step();
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "Failed to get body text from: ParentInfo.BodyNothing"));
    // The main header and two sections of two texts make 1 + 2 * 2 = 5. "Privacy" is now the third
    // key, but its header is at index 3 since the second section left nothing behind.
    ASSERT_EQ(Builder().Texts().size(), 5u) << "the old texts went, the missing section has no header either";
    EXPECT_EQ(Text(3).text, "Privacy");
    int copies = 0;
    // Old texts can still be among the children while they wait to be destroyed, so those are left
    // out of the count.
    for (const auto& child : Find("ParentsCorner/Corner/Page/Scroll/Content").Children()) copies += !child->IsDestroyPending();
    EXPECT_EQ(copies, 5);
}

TEST_F(ParentsPage, ThePageSlidesUpEachTimeItShowsAndCloses) {
    OpenPage();
    auto& rect = Get<RectTransform>("ParentsCorner/Corner/Page");
    EXPECT_NEAR(rect.anchoredPosition.y, 0, 1e-3f);
    SceneObject& page = Find("ParentsCorner/Corner/Page");
    page.SetActive(false);
    page.SetActive(true);
    // No frame has been stepped since the page was shown, so the lowered position must be set at
    // once; otherwise it could be seen in its final place first.
    EXPECT_EQ(rect.anchoredPosition.y, -400) << "starts lowered by its offset";
    world.StepSeconds(0.25f);
    EXPECT_GT(rect.anchoredPosition.y, -400);
    EXPECT_LT(rect.anchoredPosition.y, 0);
    page.SetActive(false);  // hidden mid-slide: the slide ends there
    const float stopped = rect.anchoredPosition.y;
    world.StepSeconds(0.5f);
    EXPECT_EQ(rect.anchoredPosition.y, stopped);
    Tap("ParentsCorner/Corner/Page/Close");
    page.SetActive(true);
    world.StepSeconds(1);
    // Close turns off the whole corner, not just the page inside it.
    Tap("ParentsCorner/Corner/Page/Close");
    EXPECT_FALSE(Active("ParentsCorner/Corner"));
}

}  // namespace
}  // namespace Orvel::testing
