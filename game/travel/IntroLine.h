#pragma once
// The dedication line the opening title types: its text from the localisation table (or the built-in
// line when the table has none), and its first n characters. Characters are code points, so a
// Cyrillic or Greek line types one letter at a time, never half a letter.
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {
class World;
}

class IntroLine {
public:
    static constexpr const char* kKey = "Intro.ToChildren";
    static constexpr const char* kBuiltIn = "For every child who loves a train ride";

    // The line in the world's current language.
    static std::string Current(Orvel::World& world);

    void Set(std::string text);
    const std::string& Text() const { return text_; }
    // In characters.
    int Length() const { return static_cast<int>(ends_.size()); }
    // The first n characters (n is clamped to the line).
    std::string_view Prefix(int n) const;

private:
    std::string text_;
    std::vector<size_t> ends_;  // byte offset just past each character
};
