#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/RichText.h"

namespace Orvel {

enum class TextAlign { Left, Center, Right };

// One piece of a laid-out text: one face, one colour, one line, in pixels from the top-left.
struct TextPiece {
    std::string text;
    FontLibrary::Face face = FontLibrary::kMain;
    Color color;
    bool hasColor = false;
    int link = -1;  // index into TextLayout::links
    float x = 0, y = 0, width = 0, height = 0;
};

// Text broken into lines at spaces (and at '\n') to fit a width, at one pixel size.
struct TextLayout {
    std::vector<TextPiece> pieces;
    std::vector<std::string> links;  // link ids in order of first appearance
    float width = 0;                 // of the widest line
    float boxWidth = 0;              // what the pieces span: the wrapping width, or the widest line
    float height = 0;                // lines times the line height
    float lineHeight = 0;
    int lines = 0;

    // maxWidth <= 0: no wrapping. A word wider than the width is broken between characters.
    static TextLayout Build(FontLibrary& fonts, const std::vector<TextSpan>& spans, int pixelSize, float maxWidth,
                            TextAlign align);

    // The link under a point (pixels from the top-left of the laid-out text), or -1.
    int LinkAt(float x, float y) const;
};

// Decodes one UTF-8 code point at text[i], advancing i; a broken sequence gives U+FFFD.
uint32_t NextCodePoint(const std::string& text, size_t& i);

}  // namespace Orvel
