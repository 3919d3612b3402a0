/*
 * Tests the queue's drawing rules with plain values. A queue keeps a list of candidates, the data,
 * apart from the items still waiting to be drawn; a draw takes from the waiting items and, with
 * automatic refill on, fills them from the data when none are left. The tests follow that cycle
 * through draws, refills, recycling and removal, and a typed suite repeats the basic rule for
 * several element types. The fixture fixes the random seed, silences the console and captures the
 * log, since several rules are visible only as a warning or an error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/foundation/Queues.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace Orvel::Core {
namespace {

class UniqueQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::Seed(20261223);
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    LogCapture log;
};

// Draws whole cycles and checks each is a permutation of the candidates with no repeat at the
// joins; returns the distinct cycle orders seen.
std::set<std::vector<std::string>> DrawCycles(QueueString& queue, bool random, int cycles, bool checkJoins) {
    // A multiset compares contents without order but still counts duplicates, so a cycle that
    // draws one candidate twice and misses another fails.
    const std::multiset<std::string> all(queue.Data().begin(), queue.Data().end());
    std::set<std::vector<std::string>> orders;
    std::string previous;
    for (int c = 0; c < cycles; ++c) {
        std::vector<std::string> cycle;
        for (int i = 0; i < queue.DataCount(); ++i) cycle.push_back(queue.Fetch(random));
        EXPECT_EQ(std::multiset<std::string>(cycle.begin(), cycle.end()), all) << "cycle " << c;
        // The first cycle has nothing before it to compare with.
        if (checkJoins && c > 0) {
            EXPECT_NE(cycle.front(), previous) << "cycle " << c << " opened with the last one";
        }
        previous = cycle.back();
        orders.insert(cycle);
    }
    return orders;
}

TEST_F(UniqueQueueTest, InOrderDrawsGiveEveryCandidateOncePerCycleAndNeverRepeatAtTheJoin) {
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        Random::Seed(seed);
        QueueString queue;
        queue.SetupFrom({"A", "B", "C"});
        // Three candidates have 6 possible orders. Seeing at least 3 of them in 200 cycles rules
        // out a fixed order.
        auto orders = DrawCycles(queue, /*random=*/false, 200, /*checkJoins=*/true);
        // Not the same order every time: the cycles are shuffled.
        EXPECT_GE(orders.size(), 3u) << "seed " << seed;
    }
}

TEST_F(UniqueQueueTest, RandomDrawsStillGiveEveryCandidateOncePerCycle) {
    QueueString queue;
    queue.SetupFrom({"A", "B", "C", "D", "E"});
    // The joins are not checked here, because a random pick may open a cycle with the item that
    // closed the one before.
    auto orders = DrawCycles(queue, /*random=*/true, 200, /*checkJoins=*/false);
    EXPECT_GE(orders.size(), 10u);
}

TEST_F(UniqueQueueTest, ASingleCandidateIsDrawnEveryTime) {
    for (bool random : {false, true}) {
        QueueInt queue;
        queue.SetupFrom({7});
        // With one candidate a repeat at the join cannot be avoided, so the rule against it must
        // give way and the draw must still succeed.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(queue.Fetch(random), 7);
        EXPECT_EQ(queue.LastFetched(), 7);
    }
}

TEST_F(UniqueQueueTest, TheQueueStaysEmptyUntilTheFirstDraw) {
    QueueInt queue;
    // SetupFrom stores the candidates and fills nothing. The first draw brings in all three and
    // takes one, which leaves two.
    queue.SetupFrom({1, 2, 3});
    EXPECT_EQ(queue.DataCount(), 3);
    EXPECT_EQ(queue.GetQueueSize(), 0);
    queue.Fetch();
    EXPECT_EQ(queue.GetQueueSize(), 2);
}

TEST_F(UniqueQueueTest, NoCandidatesGiveTheEmptyValueAndKeepTheLastDrawn) {
    QueueInt ints;
    // With nothing to draw, the result is the empty value of the element type and the log stays
    // quiet. The checks below go through the types, down to a null Ref and a null clip.
    EXPECT_EQ(ints.Fetch(), 0);
    QueueBool bools;
    EXPECT_FALSE(bools.Fetch(true));
    QueueString strings;
    EXPECT_EQ(strings.Fetch(), "");
    QueueColor colors;
    EXPECT_EQ(colors.Fetch(), (Color{0, 0, 0, 0})) << "a zero colour, not white";
    QueueSceneObject objects;
    EXPECT_EQ(objects.Fetch().Get(), nullptr);
    QueueAudioClip clips;
    EXPECT_EQ(clips.Fetch(), nullptr);

    QueueInt queue;
    queue.SetupFrom({5});
    queue.Fetch();
    // Takes away the only candidate. The next draw has nothing to give, but LastFetched still
    // names the 5 drawn before.
    queue.Remove(5);
    EXPECT_EQ(queue.Fetch(), 0);
    EXPECT_EQ(queue.LastFetched(), 5);
    EXPECT_EQ(log.Entries().size(), 0u) << "an empty draw is not an error";
}

TEST_F(UniqueQueueTest, WithoutAutoRefillAnEmptyQueueStaysEmpty) {
    QueueInt queue;
    queue.SetupFrom({1, 2});
    // Switching refill off on an empty queue fills it once, whatever the value.
    queue.SetAutoRefill(false);
    EXPECT_EQ(queue.GetQueueSize(), 2);
    std::set<int> drawn{queue.Fetch(), queue.Fetch()};
    EXPECT_EQ(drawn, (std::set<int>{1, 2}));
    // Both items are gone and refill is off, so this draw gives the empty value and leaves
    // LastFetched at the second real draw, which is 1 or 2 depending on the shuffle.
    EXPECT_EQ(queue.Fetch(), 0);
    EXPECT_FALSE(queue.FillQueueIfNeeded());
    EXPECT_TRUE(queue.LastFetched() == 1 || queue.LastFetched() == 2);
    // Turning refill on also fills the empty queue at once, without waiting for a draw.
    queue.SetAutoRefill(true);
    EXPECT_EQ(queue.GetQueueSize(), 2);
}

TEST_F(UniqueQueueTest, ARecycledItemComesAfterEveryItemStillWaiting) {
    for (uint32_t seed = 0; seed < 20; ++seed) {
        Random::Seed(seed);
        QueueString queue;
        queue.SetupFrom({"A", "B", "C"});
        // FillQueueFromData keeps the order of the candidates, which makes the contents after
        // taking B predictable.
        queue.FillQueueFromData();
        EXPECT_EQ(queue.FetchSpecific([](const std::string& s) { return s == "B"; }), "B");
        ASSERT_EQ(queue.GetQueue(), (std::vector<std::string>{"A", "C"}));
        queue.Recycle("B");
        // These two draws take A and C in whichever order. B must come third, and the twenty seeds
        // keep a lucky order from hiding a mistake.
        queue.Fetch();
        queue.Fetch();
        EXPECT_EQ(queue.Fetch(), "B") << "seed " << seed;
    }
}

TEST_F(UniqueQueueTest, RecyclingAQueuedItemWarnsAndChangesNothing) {
    QueueInt queue;
    queue.SetupFrom({1, 2, 3});
    queue.FillQueueFromData();
    queue.Recycle(2);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Trying to recycle an object already in queue!"), 1);
    EXPECT_EQ(queue.GetQueue(), (std::vector<int>{1, 2, 3}));
}

TEST_F(UniqueQueueTest, FillQueueToCountAddsDistinctCandidatesOrFailsWithoutChange) {
    QueueInt queue;
    queue.SetupFrom({1, 2, 3, 4});
    queue.FetchSpecific([](int v) { return v == 3; });  // fills the queue, then takes 3 out
    queue.Clear();
    // The queue now holds just the 3, so filling to three has to add two different ones of 1, 2
    // and 4 behind it.
    queue.Recycle(3);
    EXPECT_TRUE(queue.FillQueueToCount(3));
    ASSERT_EQ(queue.GetQueueSize(), 3);
    EXPECT_EQ(queue.GetQueue().front(), 3);
    std::set<int> queued(queue.GetQueue().begin(), queue.GetQueue().end());
    EXPECT_EQ(queued.size(), 3u);

    // A copy, so that it can still be compared after later calls have worked on the queue.
    const auto before = queue.GetQueue();
    // Four candidates cannot give five distinct items. The call reports the error before adding
    // anything, so the queue is unchanged.
    EXPECT_FALSE(queue.FillQueueToCount(5));
    EXPECT_EQ(log.Count(LogLevel::Error, "Not enough available items to fill queue!"), 1);
    EXPECT_EQ(queue.GetQueue(), before);
    EXPECT_TRUE(queue.FillQueueToCount(2)) << "already holds enough";
    EXPECT_EQ(queue.GetQueue(), before);
}

TEST_F(UniqueQueueTest, FetchSpecificTakesAQueuedMatchElseTheFirstMatchOfTheCandidates) {
    QueueInt queue;
    queue.SetupFrom({10, 11, 12, 13});
    queue.FillQueueFromData();
    auto even = [](int v) { return v % 2 == 0; };
    // The queue holds 10, 11, 12, 13 in that order, so the even matches come out as 10 and then
    // 12, leaving the odd ones.
    EXPECT_EQ(queue.FetchSpecific(even), 10);
    EXPECT_EQ(queue.FetchSpecific(even), 12);
    EXPECT_EQ(queue.GetQueue(), (std::vector<int>{11, 13}));
    // None queued matches: the first match among the candidates, the queue untouched.
    EXPECT_EQ(queue.FetchSpecific(even), 10);
    EXPECT_EQ(queue.GetQueue(), (std::vector<int>{11, 13}));
    EXPECT_EQ(queue.LastFetched(), 10);
    // No candidate matches at all. Unlike a draw from an empty queue, this sets LastFetched to the
    // empty value as well.
    EXPECT_EQ(queue.FetchSpecific([](int v) { return v > 100; }), 0);
    EXPECT_EQ(queue.LastFetched(), 0);
}

TEST_F(UniqueQueueTest, RemoveClearRandomizeAndFillFromData) {
    QueueInt queue;
    queue.SetupFrom({1, 2, 3, 4, 5, 6});
    queue.FillQueueFromData();
    EXPECT_EQ(queue.GetQueue(), queue.Data());
    // Remove takes the item from the candidates and from the queue, while Clear further down
    // empties the queue and leaves the candidates.
    queue.Remove(4);
    EXPECT_EQ(queue.Data(), (std::vector<int>{1, 2, 3, 5, 6}));
    EXPECT_EQ(queue.GetQueue(), (std::vector<int>{1, 2, 3, 5, 6}));
    queue.Clear();
    EXPECT_EQ(queue.GetQueueSize(), 0);
    EXPECT_EQ(queue.DataCount(), 5);

    queue.FillQueueFromData();
    bool changed = false;
    // A shuffle may happen to return the same order, so up to five attempts are allowed before the
    // test fails.
    for (int i = 0; i < 5 && !changed; ++i) {
        queue.Randomize();
        changed = queue.Data() != std::vector<int>{1, 2, 3, 5, 6};
    }
    EXPECT_TRUE(changed);
    auto sorted = queue.Data();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 5, 6}));
    EXPECT_EQ(queue.GetQueue(), (std::vector<int>{1, 2, 3, 5, 6})) << "the queue is not shuffled";
}

TEST_F(UniqueQueueTest, ObjectQueuesEnumerateTheirCandidates) {
    QueueFloat queue;
    queue.SetupFrom({0.5f, 1.5f});
    queue.Fetch();
    std::vector<float> seen;
    // The loop runs over the candidates, not the waiting items: one has just been drawn and both
    // are still seen.
    for (float v : queue) seen.push_back(v);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.5f}));
}

// Every value queue draws its own element type without repetition.
template <class Q>
struct Candidates;
template <>
struct Candidates<QueueInt> {
    static std::vector<int> Get() { return {1, 2, 3}; }
};
template <>
struct Candidates<QueueFloat> {
    static std::vector<float> Get() { return {0.25f, 0.5f, 0.75f}; }
};
template <>
struct Candidates<QueueBool> {
    static std::vector<bool> Get() { return {true, false}; }
};
template <>
struct Candidates<QueueColor> {
    static std::vector<Color> Get() { return {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}; }
};
template <>
struct Candidates<QueueAdmire> {
    // The combined flags form a value of their own, equal to neither single flag, so it has to be
    // drawn once like the others.
    static std::vector<EAdmire> Get() { return {EAdmire::Sound, EAdmire::Animation, EAdmire::Sound | EAdmire::Animation}; }
};
template <>
struct Candidates<QueueString> {
    static std::vector<std::string> Get() { return {"x", "y", "z"}; }
};

// Deriving from UniqueQueueTest gives each listed type the same seed, silent console and log
// capture. A queue type added to the list also needs its own Candidates specialization, because
// the general template is declared without a body and would not compile.
template <class Q>
class ValueQueueTest : public UniqueQueueTest {};
using ValueQueues = ::testing::Types<QueueInt, QueueFloat, QueueBool, QueueColor, QueueAdmire, QueueString>;
TYPED_TEST_SUITE(ValueQueueTest, ValueQueues);

TYPED_TEST(ValueQueueTest, DrawsEachCandidateOncePerCycle) {
    TypeParam queue;
    const auto candidates = Candidates<TypeParam>::Get();
    queue.SetupFrom(candidates);
    auto last = queue.LastFetched();
    for (int cycle = 0; cycle < 30; ++cycle) {
        std::vector<typename TypeParam::value_type> drawn;
        for (size_t i = 0; i < candidates.size(); ++i) drawn.push_back(queue.Fetch());
        // The starting value of last is no drawn item, so the join is checked from the second
        // cycle on. With two candidates, as for QueueBool, the rule fixes the order: after true,
        // false the next cycle must again be true, false.
        if (cycle > 0) {
            EXPECT_FALSE(drawn.front() == last);
        }
        for (const auto& c : candidates) EXPECT_EQ(std::count(drawn.begin(), drawn.end(), c), 1);
        // Copies the value out, since drawn is destroyed at the end of this pass.
        last = drawn.back();
    }
}

}  // namespace
}  // namespace Orvel::Core
