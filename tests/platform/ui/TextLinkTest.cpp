/*
 * Checks text from markup to tap: ParseRichText splits tagged text into spans, a TextLabel lays
 * its text out as lines and pieces, and a tap on a piece of a link reports the link's id. The
 * label tests build on the UI fixture and measure the layout instead of comparing exact positions,
 * since those depend on the font in use. They need a font that FontLibrary can find. Canvas points
 * for taps are worked out from the layout by PointOnLink.
 */
#include <SDL_ttf.h>

#include "platform/text/FontLibrary.h"
#include "platform/text/RichText.h"
#include "tests/platform/ui/UiFixture.h"

namespace Orvel::testing {
namespace {

TEST(RichText, ColourAndLinkTagsSplitTheTextAndStrayMarkupStaysText) {
    // Three spans come out: the plain start, the coloured link and the rest. The unknown tag <b>,
    // the lone < and the colour with invalid digits all stay in the last span as ordinary text.
    auto spans = ParseRichText("See <color=#0000FF><link=\"terms\">terms</link></color> & a <b> or 3 < 4 <color=#zz>x");
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0].text, "See ");
    EXPECT_FALSE(spans[0].hasColor);
    EXPECT_EQ(spans[1].text, "terms");
    EXPECT_EQ(spans[1].link, "terms");
    EXPECT_TRUE(spans[1].hasColor);
    EXPECT_EQ(spans[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(spans[2].text, " & a <b> or 3 < 4 <color=#zz>x");
    EXPECT_TRUE(spans[2].link.empty());
    // Unquoted ids and nested colours.
    spans = ParseRichText("<link=help>a<color=#FF000080>b</color>c</link>");
    ASSERT_EQ(spans.size(), 3u);
    for (const auto& s : spans) EXPECT_EQ(s.link, "help");
    // The last two of the eight digits are the alpha: 0x80 is 128, so about 0.502. After the
    // closing tag the third span has no colour again, but is still inside the link.
    EXPECT_NEAR(spans[1].color.a, 128 / 255.0f, 1e-6f);
    EXPECT_FALSE(spans[2].hasColor);
}

class TextLabelTest : public UiTest {
protected:
    // The label hangs from the canvas's top left corner, 100 units in and 100 down, so its text
    // grows downwards from there.
    TextLabel& Label(const std::string& text, float width) {
        RectTransform& r = Element("Text", {0, 1}, {0, 1}, {0, 1}, {100, -100}, {width, 600});
        auto& label = r.GetObject().AddComponent<TextLabel>();
        label.fontSize = 40;
        label.text = text;
        return label;
    }
    // The canvas point at the middle of the first piece of a link.
    Vec2 PointOnLink(TextLabel& label, const std::string& id) {
        // Pieces are measured in layout units with y running down, while canvas y runs up. The
        // middle of a piece is therefore divided by LayoutScale, then added to the origin in x and
        // subtracted in y.
        const TextLayout& l = label.Layout();
        RectTransform& r = *label.GetObject().GetComponent<RectTransform>();
        Vec2 origin = UiSystem::TextOrigin(label, r.CanvasRect(), 1, 1);
        // A negative link index means plain text, so it is tested before it is used to look up the
        // id.
        for (const TextPiece& p : l.pieces)
            if (p.link >= 0 && l.links[size_t(p.link)] == id)
                return {origin.x + (p.x + p.width / 2) / label.LayoutScale(),
                        origin.y - (p.y + p.height / 2) / label.LayoutScale()};
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and the point (0, 0) is returned.
        ADD_FAILURE() << "no piece of link " << id;
        return {};
    }
};

TEST_F(TextLabelTest, WrapsAtSpacesToTheWidthAndBreaksAWordTooLongForALine) {
    ASSERT_TRUE(FontLibrary::Of(world).HasFont()) << "a font package is missing (scripts/install-deps.sh)";
    TextLabel& label = Label("the quick brown fox jumps over the lazy dog", 300);
    const TextLayout& l = label.Layout();
    EXPECT_GE(l.lines, 3);
    // The extra half unit allows for rounding in the glyph widths.
    for (const TextPiece& p : l.pieces) EXPECT_LE(p.x + p.width, 300.5f);
    // The label's fields are plain data, so the layout is asked for again after each change to see
    // its effect.
    label.wrap = false;
    EXPECT_EQ(label.Layout().lines, 1);
    EXPECT_GT(label.Layout().width, 300);
    label.wrap = true;
    label.text = "Supercalifragilisticexpialidocious";
    EXPECT_GE(label.Layout().lines, 2);
    for (const TextPiece& p : label.Layout().pieces) EXPECT_LE(p.x + p.width, 300.5f);
    label.text = "one\ntwo\n\nfour";
    // The empty line between the two breaks counts as a line of its own.
    EXPECT_EQ(label.Layout().lines, 4);
}

TEST_F(TextLabelTest, GreekAndCyrillicAreDrawnWithGlyphsNotBoxes) {
    ASSERT_TRUE(FontLibrary::Of(world).HasFont());
    FontLibrary& fonts = FontLibrary::Of(world);
    for (uint32_t cp : {0x03A9u /* Ω */, 0x0416u /* Ж */, 0x00E5u /* å */, 0x00DFu /* ß */}) {
        // The face is looked up for each character, because one font need not cover Greek,
        // Cyrillic and Latin alike.
        TTF_Font* font = fonts.Get(fonts.FaceFor(cp, 40), 40);
        ASSERT_NE(font, nullptr);
    }
    TextLabel& label = Label("Ωμέγα Жук Åsa", 2000);
    EXPECT_EQ(label.Layout().lines, 1);
    EXPECT_GT(label.PreferredWidth(), 150);
    auto picture = label.Picture();
    ASSERT_TRUE(picture);
    int inked = 0;
    // Counts the pixels that are more than half opaque; a label drawn empty would leave the sum at
    // 0.
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x) inked += picture->Pixels().Pixel(x, y).a > 128;
    EXPECT_GT(inked, 200);
}

TEST_F(TextLabelTest, TappingALinkOnALaterLineOfAWrappedTextGivesItsId) {
    TextLabel& label = Label("Please read <link=\"terms\">the terms</link> of use first, and when you are ready "
                             "<color=#0000FF><link=\"help\">ask for help</link></color> here",
                             420);
    std::vector<std::string> heard, heardByUi;
    label.AddLinkListener([&](const std::string& id) { heard.push_back(id); });
    UiSystem::Of(world).AddLinkListener([&](TextLabel&, const std::string& id) { heardByUi.push_back(id); });
    world.Step();
    Vec2 help = PointOnLink(label, "help");
    Vec2 terms = PointOnLink(label, "terms");
    // Canvas y grows upwards, so a lower line has the smaller y. The gap of 30 is less than the
    // font size of 40.
    EXPECT_LT(help.y, terms.y - 30);  // on a lower line
    EXPECT_EQ(label.LinkAt(help), "help");
    Tap(help);
    EXPECT_EQ(heard, (std::vector<std::string>{"help"}));
    Tap(terms);
    EXPECT_EQ(heard, (std::vector<std::string>{"help", "terms"}));
    // The label's own listener and the one for the whole UI must hear the same ids in the same
    // order.
    EXPECT_EQ(heardByUi, heard);
    // Between the links there is only text: the tap is the world's.
    Tap({help.x, help.y + 400});
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace Orvel::testing
