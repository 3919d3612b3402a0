/*
 * Checks how the program chooses between a window and the whole display, and which held keys make
 * it quit. The window cases write a settings file, parse a command line, ask for the choice and
 * then look at what is left stored. The key cases feed made-up SDL events with explicit times into
 * QuitKeys, so seconds of holding are tested without waiting.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/QuitKeys.h"
#include "app/WindowMode.h"
#include "platform/settings/Settings.h"
#include "platform/testing/TestWorld.h"
#include "shell/settings/FullscreenSetting.h"
#include "tests/platform/settings/TempFolder.h"

namespace Orvel::App {
namespace {

// One run of the program: what it is given, the mode it must choose and what must be remembered
// afterwards. The value in stored is pasted into the JSON unquoted, so "1" becomes the number 1.
struct WindowCase {
    // Becomes part of the gtest test name, so it has to be unique and free of spaces and
    // punctuation.
    const char* name;
    std::vector<std::string> args;
    const char* stored;  // the settings file's "fullscreen" value as JSON, or null for none
    bool installedCopy;
    bool fullscreen;
    std::optional<bool> storedAfter;  // what the next run finds
};

class WindowMode : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowMode, FollowsTheCommandLineThenTheRememberedChoiceThenTheKindOfCopy) {
    const WindowCase& c = GetParam();
    Orvel::Testing::TempFolder folder;
    const auto file = folder / "settings.json";
    if (c.stored) std::ofstream(file) << "{\"fullscreen\": " << c.stored << "}";
    TestWorld world;
    Settings::UseFile(file);
    ParseResult parsed = ParseOptions(c.args);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(ChooseFullscreen(parsed.options, c.installedCopy), c.fullscreen);
    // Reloading first makes the check read what a later run would find, not a value left over in
    // memory.
    Settings::Main().Reload();
    EXPECT_EQ(FullscreenSetting::Stored(), c.storedAfter);
}

// The sized window shows that choosing and remembering are separate: with 1 stored, --window
// 800x600 gives a window, yet the stored choice stays true. A stored 7 reads as no choice, so the
// installed copy falls back to fullscreen.
INSTANTIATE_TEST_SUITE_P(
    , WindowMode,
    testing::Values(WindowCase{"BuildCopyOpensAWindow", {}, nullptr, false, false, std::nullopt},
                    WindowCase{"InstalledCopyCoversTheDisplay", {}, nullptr, true, true, std::nullopt},
                    WindowCase{"RememberedWindowBeatsTheInstalledCopy", {}, "0", true, false, false},
                    WindowCase{"RememberedFullscreenInABuild", {}, "1", false, true, true},
                    WindowCase{"FullscreenIsRemembered", {"--fullscreen"}, nullptr, false, true, true},
                    WindowCase{"WindowedIsRemembered", {"--windowed"}, "1", true, false, false},
                    WindowCase{"ASizedWindowForThisRunOnly", {"--window", "800x600"}, "1", true, false, true},
                    WindowCase{"ANonsenseValueCountsAsNone", {}, "7", true, true, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the type and the scancode are filled in. SDL's repeat field stays 0, so a repeated key
// looks just like a first press to QuitKeys.
SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

// Presses the keys one after another at `at`, holds them until `until` (key repeats every 0.05 s)
// and says whether the game would have quit by then.
bool HeldQuits(QuitKeys& keys, const std::vector<SDL_Scancode>& codes, double at, double until) {
    for (SDL_Scancode c : codes) keys.HandleEvent(Key(c, true), at);
    for (double t = at; t <= until; t += 0.05) {
        // Repeats come for the last key alone, as from a real keyboard, so codes must not be
        // empty. They must not restart the hold: at one every 0.05 s, a two-second hold would
        // never be completed.
        keys.HandleEvent(Key(codes.back(), true), t);
        if (keys.QuitRequested(t)) return true;
    }
    // Adding 0.05 over and over is inexact and may step past the end time, so that moment is asked
    // about separately.
    return keys.QuitRequested(until);
}

struct KeysCase {
    const char* name;
    std::vector<SDL_Scancode> codes;
    bool quits;
};

class ParentsQuitKeys : public testing::TestWithParam<KeysCase> {};

// Keys go down at 10 s and are held until 20 s, far longer than the two seconds needed, so a false
// result means the combination is wrong and not that the hold was too short.
TEST_P(ParentsQuitKeys, OnlyTheHeldCombinationQuits) {
    QuitKeys keys;
    EXPECT_EQ(HeldQuits(keys, GetParam().codes, 10.0, 20.0), GetParam().quits);
}

INSTANTIATE_TEST_SUITE_P(
    , ParentsQuitKeys,
    testing::Values(KeysCase{"Escape", {SDL_SCANCODE_ESCAPE}, false}, KeysCase{"Q", {SDL_SCANCODE_Q}, false},
                    KeysCase{"F4", {SDL_SCANCODE_F4}, false}, KeysCase{"F11", {SDL_SCANCODE_F11}, false},
                    KeysCase{"Return", {SDL_SCANCODE_RETURN}, false},
                    KeysCase{"CtrlQ", {SDL_SCANCODE_LCTRL, SDL_SCANCODE_Q}, false},
                    KeysCase{"ShiftQ", {SDL_SCANCODE_RSHIFT, SDL_SCANCODE_Q}, false},
                    KeysCase{"CtrlShiftW", {SDL_SCANCODE_LCTRL, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_W}, false},
                    KeysCase{"CtrlShiftQ", {SDL_SCANCODE_LCTRL, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_Q}, true},
                    KeysCase{"RightCtrlShiftQ", {SDL_SCANCODE_RCTRL, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_Q}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The hold lasts two seconds from the moment the combination is complete. With Ctrl at 0, Shift at
// 1 and Q at 5, it is reached at 7.0 and not yet at 6.9.
TEST(ParentsQuitHold, TheHoldCountsFromTheLastKeyAndStartsAgainWhenOneIsLetGo) {
    QuitKeys keys;
    keys.HandleEvent(Key(SDL_SCANCODE_LCTRL, true), 0.0);
    keys.HandleEvent(Key(SDL_SCANCODE_LSHIFT, true), 1.0);
    keys.HandleEvent(Key(SDL_SCANCODE_Q, true), 5.0);
    EXPECT_FALSE(keys.QuitRequested(6.9));
    EXPECT_TRUE(keys.QuitRequested(7.0));

    QuitKeys again;
    for (SDL_Scancode c : {SDL_SCANCODE_LCTRL, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_Q}) again.HandleEvent(Key(c, true), 0.0);
    again.HandleEvent(Key(SDL_SCANCODE_Q, false), 1.5);
    // Q went up at 1.5, before the two seconds were over, so time passing with only Ctrl and Shift
    // down counts for nothing. Pressing Q again at 3.0 starts a new hold that ends at 5.0, without
    // the other two being pressed anew.
    EXPECT_FALSE(again.QuitRequested(3.0));
    again.HandleEvent(Key(SDL_SCANCODE_Q, true), 3.0);
    EXPECT_FALSE(again.QuitRequested(4.9));
    EXPECT_TRUE(again.QuitRequested(5.0));

    // Focus lost mid-hold: the keys' releases go elsewhere, so nothing counts as held any more.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    again.HandleEvent(focus, 5.5);
    // The request was true at 5.0 and is false here, so it is not kept once the hold is broken.
    EXPECT_FALSE(again.QuitRequested(9.0));
}

}  // namespace
}  // namespace Orvel::App
