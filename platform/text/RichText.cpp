/*
 * Turns text with color and link tags into a flat list of spans. ParseRichText walks the markup
 * from front to back, gathers plain characters and keeps two separate stacks of open colors and
 * links; an accepted tag ends the current span before it changes a stack. Tags it cannot use stay
 * in the text as they are.
 */
#include "platform/text/RichText.h"

namespace Orvel {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of a tag's "=value" part, quotes removed.
std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote from matching itself as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.empty() || hex.front() != '#' || (hex.size() != 7 && hex.size() != 9)) return false;
    float channel[4] = {1, 1, 1, 1};
    // For #FF8000 the steps 0, 2 and 4 give 1.0, about 0.502 and 0; alpha keeps its 1 unless the
    // nine-character form supplies it at step 6.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        int hi = HexDigit(hex[i + 1]), lo = i + 2 < hex.size() ? HexDigit(hex[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        channel[i / 2] = float(hi * 16 + lo) / 255.0f;
    }
    out = {channel[0], channel[1], channel[2], channel[3]};
    return true;
}

std::vector<TextSpan> ParseRichText(std::string_view markup) {
    std::vector<TextSpan> spans;
    std::vector<Color> colors;
    std::vector<std::string> links;
    std::string current;

    auto flush = [&] {
        if (current.empty()) return;
        TextSpan span;
        span.text = std::move(current);
        span.hasColor = !colors.empty();
        // The innermost open color wins, and closing it brings the outer one back.
        if (span.hasColor) span.color = colors.back();
        if (!links.empty()) span.link = links.back();
        spans.push_back(std::move(span));
        current.clear();
    };

    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            size_t close = markup.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = markup.substr(i + 1, close - i - 1);
                bool handled = true;
                Color c;
                if (tag.starts_with("color=") && ParseHexColor(Unquote(tag.substr(6)), c)) {
                    flush();
                    colors.push_back(c);
                } else if (tag == "/color" && !colors.empty()) {
                    flush();
                    colors.pop_back();
                } else if (tag.starts_with("link=") && !Unquote(tag.substr(5)).empty()) {
                    flush();
                    links.emplace_back(Unquote(tag.substr(5)));
                } else if (tag == "/link" && !links.empty()) {
                    flush();
                    links.pop_back();
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After a rejected tag only its opening bracket is copied, so a valid tag that starts
        // before the same closing bracket is still found.
        current.push_back(markup[i]);
        ++i;
    }
    // Text after the last tag is still pending here, also when a color or link was never closed.
    flush();
    return spans;
}

}  // namespace Orvel
