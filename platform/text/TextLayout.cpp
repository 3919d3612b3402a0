/*
 * Turns styled spans into pieces of text with positions, and answers which link lies under a
 * point. The text is first cut into words, runs of spaces and line breaks, each of one face and
 * style, and each cut is measured. Build then walks these in order, collecting a line until the
 * next word no longer fits, and gives the finished line its offset and height. Link ids are
 * gathered on the way, and pieces refer to them by index. LinkAt reads the finished pieces alone
 * and needs no fonts.
 */
#include "platform/text/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace Orvel {

// The lead byte tells how many continuation bytes follow, and each of those adds six bits. The
// bytes E2 82 AC have two: E2 leaves 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364, which is
// U+20AC. The index i must be inside the string on entry.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    // A stray continuation byte or a sequence cut off by the end of the string uses up one byte,
    // so a caller's loop always moves on and the next byte is decoded afresh.
    if (extra < 0 || i + size_t(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += size_t(extra) + 1;
    return cp;
}

namespace {

// A word, a run of spaces or a line break, split further where the face or the style changes.
struct Atom {
    enum Kind { Word, Space, Break } kind = Word;
    TextPiece piece;
};

float Measure(FontLibrary& fonts, const TextPiece& p, int size) {
    TTF_Font* font = fonts.Get(p.face, size);
    int w = 0, h = 0;
    if (font && !p.text.empty()) TTF_SizeUTF8(font, p.text.c_str(), &w, &h);
    return float(w);
}

// Spans with the same id share one index, so a link interrupted by a colour change stays one link.
int LinkIndex(std::vector<std::string>& links, const std::string& id) {
    if (id.empty()) return -1;
    auto it = std::find(links.begin(), links.end(), id);
    if (it != links.end()) return int(it - links.begin());
    links.push_back(id);
    return int(links.size()) - 1;
}

// Characters are joined to the previous atom while kind and face agree, but not across spans, so
// an atom has a single colour and link. Each '\n' stays an atom of its own, which keeps blank
// lines, and a tab becomes one space.
std::vector<Atom> Split(FontLibrary& fonts, const std::vector<TextSpan>& spans, int size,
                        std::vector<std::string>& links) {
    std::vector<Atom> atoms;
    for (size_t spanIndex = 0; spanIndex < spans.size(); ++spanIndex) {
        const TextSpan& span = spans[spanIndex];
        const int link = LinkIndex(links, span.link);
        const size_t firstOfSpan = atoms.size();
        size_t i = 0;
        while (i < span.text.size()) {
            size_t start = i;
            uint32_t cp = NextCodePoint(span.text, i);
            Atom::Kind kind = cp == '\n' ? Atom::Break : cp == ' ' || cp == '\t' ? Atom::Space : Atom::Word;
            FontLibrary::Face face = kind == Atom::Word ? fonts.FaceFor(cp, size) : FontLibrary::kMain;
            std::string chars = kind == Atom::Space ? std::string(" ") : span.text.substr(start, i - start);
            if (kind != Atom::Break && atoms.size() > firstOfSpan && atoms.back().kind == kind &&
                atoms.back().piece.face == face) {
                atoms.back().piece.text += chars;
                continue;
            }
            Atom a;
            a.kind = kind;
            a.piece.face = face;
            a.piece.color = span.color;
            a.piece.hasColor = span.hasColor;
            a.piece.link = link;
            if (kind != Atom::Break) a.piece.text = std::move(chars);
            atoms.push_back(std::move(a));
        }
    }
    return atoms;
}

}  // namespace

TextLayout TextLayout::Build(FontLibrary& fonts, const std::vector<TextSpan>& spans, int size, float maxWidth,
                             TextAlign align) {
    TextLayout out;
    TTF_Font* main = fonts.Get(FontLibrary::kMain, size);
    out.lineHeight = main ? float(TTF_FontLineSkip(main)) : float(size);
    std::vector<Atom> atoms = Split(fonts, spans, size, out.links);
    for (Atom& a : atoms) a.piece.width = Measure(fonts, a.piece, size);

    std::vector<TextPiece> line;
    float lineWidth = 0, pendingSpace = 0;
    std::vector<TextPiece> pendingSpaces;
    auto endLine = [&] {
        // In a width of 100, a line of 60 moves by 20 when centred and by 40 when aligned right. A
        // line wider than the limit gets no offset instead of a negative one.
        float offset = align == TextAlign::Left     ? 0
                       : align == TextAlign::Center ? (std::max(maxWidth, lineWidth) - lineWidth) * 0.5f
                                                    : std::max(maxWidth, lineWidth) - lineWidth;
        if (maxWidth <= 0) offset = 0;  // aligned against the widest line below
        for (TextPiece& p : line) {
            p.x += offset;
            p.y = float(out.lines) * out.lineHeight;
            p.height = out.lineHeight;
            out.pieces.push_back(std::move(p));
        }
        out.width = std::max(out.width, lineWidth);
        ++out.lines;
        line.clear();
        // Spaces still waiting when a line ends are dropped, so they neither widen the line nor
        // indent the next one.
        pendingSpaces.clear();
        lineWidth = pendingSpace = 0;
    };
    // Spaces wait until a word follows them on the same line, and are placed here just ahead of
    // it. The x set here is relative to the line's start; endLine adds the alignment.
    auto place = [&](TextPiece p) {
        for (TextPiece& s : pendingSpaces) {
            s.x = lineWidth;
            lineWidth += s.width;
            line.push_back(std::move(s));
        }
        pendingSpaces.clear();
        pendingSpace = 0;
        p.x = lineWidth;
        lineWidth += p.width;
        line.push_back(std::move(p));
    };

    for (size_t i = 0; i < atoms.size();) {
        Atom& a = atoms[i];
        if (a.kind == Atom::Break) {
            endLine();
            ++i;
            continue;
        }
        if (a.kind == Atom::Space) {
            pendingSpace += a.piece.width;
            pendingSpaces.push_back(a.piece);
            ++i;
            continue;
        }
        // A word is every word atom up to the next space or break.
        size_t end = i;
        float wordWidth = 0;
        while (end < atoms.size() && atoms[end].kind == Atom::Word) wordWidth += atoms[end++].piece.width;
        // The waiting spaces count too: with a limit of 100, a line of 60, a space of 5 and a word
        // of 40 make 105, so the word wraps.
        bool fits = maxWidth <= 0 || lineWidth + pendingSpace + wordWidth <= maxWidth;
        if (!fits && !line.empty()) {
            endLine();
            continue;  // the same word again, at the start of the next line
        }
        if (!fits && wordWidth > maxWidth) {
            // Alone on its line and still too wide: break it between characters.
            for (size_t k = i; k < end; ++k) {
                TextPiece& whole = atoms[k].piece;
                size_t c = 0;
                TextPiece part = whole;
                part.text.clear();
                while (c < whole.text.size()) {
                    size_t from = c;
                    NextCodePoint(whole.text, c);
                    // The whole trial string is measured again, since glyph widths added up one by
                    // one can differ from the width of the text drawn together.
                    TextPiece trial = part;
                    trial.text += whole.text.substr(from, c - from);
                    float w = Measure(fonts, trial, size);
                    // With a limit of 100 and characters 30 wide, the fourth would reach 120, so
                    // three are placed and the fourth opens a new line. If nothing of this atom is
                    // held yet but the line has earlier pieces, just the line is ended. A
                    // character too wide even for an empty line is taken anyway, so the loop
                    // advances.
                    if (lineWidth + w > maxWidth && !part.text.empty()) {
                        part.width = Measure(fonts, part, size);
                        place(part);
                        endLine();
                        part.text = whole.text.substr(from, c - from);
                    } else if (lineWidth + w > maxWidth && !line.empty()) {
                        endLine();
                        part.text = whole.text.substr(from, c - from);
                    } else {
                        part.text = std::move(trial.text);
                    }
                }
                part.width = Measure(fonts, part, size);
                if (!part.text.empty()) place(part);
            }
            i = end;
            continue;
        }
        for (size_t k = i; k < end; ++k) place(atoms[k].piece);
        i = end;
    }
    // Empty input still gives one line, and a closing '\n' gives an empty line after it, so "a\n"
    // is two lines high.
    if (!line.empty() || out.lines == 0 || (!atoms.empty() && atoms.back().kind == Atom::Break)) endLine();
    if (maxWidth <= 0 && align != TextAlign::Left) {
        // Without a width, lines align against the widest one.
        std::vector<float> widths(size_t(out.lines), 0.0f);
        for (const TextPiece& p : out.pieces) {
            // The line number is recovered from y; adding a half before truncating absorbs float
            // error.
            size_t l = size_t(p.y / out.lineHeight + 0.5f);
            widths[l] = std::max(widths[l], p.x + p.width);
        }
        for (TextPiece& p : out.pieces) {
            float w = widths[size_t(p.y / out.lineHeight + 0.5f)];
            p.x += align == TextAlign::Center ? (out.width - w) * 0.5f : out.width - w;
        }
    }
    out.height = float(out.lines) * out.lineHeight;
    out.boxWidth = std::max(out.width, maxWidth > 0 ? maxWidth : 0.0f);
    return out;
}

// The right and bottom edges are exclusive, so a point where two pieces meet belongs to the second
// one.
int TextLayout::LinkAt(float x, float y) const {
    for (const TextPiece& p : pieces)
        if (p.link >= 0 && x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height) return p.link;
    return -1;
}

}  // namespace Orvel
