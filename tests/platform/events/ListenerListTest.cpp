/*
 * Checks whom a ListenerList calls when a listener changes the list in the middle of Invoke. The
 * second of three listeners makes the change its case asks for, and the names heard are compared
 * for that call and for a second one. A later listener that is removed is skipped at once, while
 * an added one is first heard in the next call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events/ListenerList.h"

namespace Orvel {
namespace {

// What the second of three listeners does while it is called.
enum class During { Nothing, RemovesTheThird, RemovesItself, RemovesTheFirst, AddsAFourth };

struct WalkCase {
    const char* name;
    During during;
    std::vector<std::string> firstCall;
    std::vector<std::string> secondCall;
};
// gtest finds this overload by argument lookup and prints the case name in its messages.
void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

class ListenerWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ListenerWalk, EachListenerPresentIsCalledOnceWhateverTheCallsDo) {
    ListenerList<int> list;
    std::vector<std::string> heard;
    // Declared ahead of the lambdas, which capture them by reference: third gets its id only after
    // the second listener is built, but before Invoke reads it.
    int first = 0, third = 0;
    first = list.Add([&](int) { heard.push_back("first"); });
    int second = 0;
    second = list.Add([&](int) {
        heard.push_back("second");
        switch (GetParam().during) {
            case During::Nothing: break;
            case During::RemovesTheThird: list.Remove(third); break;
            case During::RemovesItself: list.Remove(second); break;
            case During::RemovesTheFirst: list.Remove(first); break;
            case During::AddsAFourth: list.Add([&](int) { heard.push_back("fourth"); }); break;
        }
    });
    third = list.Add([&](int) { heard.push_back("third"); });
    list.Invoke(1);
    EXPECT_EQ(heard, GetParam().firstCall);
    heard.clear();
    // The second listener adds another fourth each time it runs. Without it the second call hears
    // first, third and the single fourth from the first call.
    if (GetParam().during == During::AddsAFourth) {
        list.Remove(second);  // no more fourths
    }
    list.Invoke(2);
    EXPECT_EQ(heard, GetParam().secondCall);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ListenerWalk,
    ::testing::Values(WalkCase{"Nothing", During::Nothing, {"first", "second", "third"}, {"first", "second", "third"}},
                      WalkCase{"RemovesTheNext", During::RemovesTheThird, {"first", "second"}, {"first", "second"}},
                      WalkCase{"RemovesItself", During::RemovesItself, {"first", "second", "third"}, {"first", "third"}},
                      WalkCase{"RemovesOneAlreadyCalled", During::RemovesTheFirst, {"first", "second", "third"},
                               {"second", "third"}},
                      WalkCase{"AddsOne", During::AddsAFourth, {"first", "second", "third"},
                               {"first", "third", "fourth"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel
