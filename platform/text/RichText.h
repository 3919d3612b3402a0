#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace Orvel {

// A stretch of text in one colour, inside one link or none.
struct TextSpan {
    std::string text;
    Color color;
    bool hasColor = false;   // false: the label's own colour
    std::string link;        // the id of the link the span belongs to, empty for none
};

// Splits marked-up text into spans. Understood tags: <color=#RRGGBB> or <color=#RRGGBBAA> ...
// </color> (nesting), <link="id"> or <link=id> ... </link>. Anything else that looks like a tag is
// kept as text, so a stray '<' shows as written.
std::vector<TextSpan> ParseRichText(std::string_view markup);

// "#RRGGBB" or "#RRGGBBAA" to a colour; false for anything else.
bool ParseHexColor(std::string_view hex, Color& out);

}  // namespace Orvel
