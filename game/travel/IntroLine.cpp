/*
 * Picks the dedication line and measures it in code points, so that a prefix can be cut without
 * splitting a letter.
 */
#include "game/travel/IntroLine.h"

#include <algorithm>

#include "platform/localisation/Localisation.h"
#include "platform/text/TextLayout.h"

std::string IntroLine::Current(Orvel::World& world) {
    Orvel::Localisation& texts = Orvel::Localisation::Of(world);
    // Has() first: Text() of a missing key would warn and give the key itself.
    if (texts.Has(kKey) && !texts.Text(kKey).empty()) return texts.Text(kKey);
    return kBuiltIn;
}

void IntroLine::Set(std::string text) {
    text_ = std::move(text);
    ends_.clear();
    for (size_t i = 0; i < text_.size();) {
        Orvel::NextCodePoint(text_, i);
        ends_.push_back(i);
    }
}

std::string_view IntroLine::Prefix(int n) const {
    n = std::clamp(n, 0, Length());
    // With a two-byte letter before a one-byte one, ends_ is {2, 3}, so Prefix(1) spans two bytes.
    // The view points into text_.
    return std::string_view(text_).substr(0, n == 0 ? 0 : ends_[static_cast<size_t>(n - 1)]);
}
