/*
 * Tests how a queue remembers used candidates between program runs, as a comma-separated list of
 * indices under a settings key with the prefix "collection_". BeginPersistency leaves the stored
 * indices out of the queue, and EndPersistency writes back those no longer waiting in it.
 * UseRemovalPersistency instead cuts the candidate list down to a wanted count and records which
 * ones it kept. A restart is imitated by building a new queue and reading the settings file again,
 * so a value counts only once it has reached the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "core/foundation/Queues.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/settings/Settings.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/settings/TempFolder.h"

namespace Orvel::Core {
namespace {

// Each run of the program is a fresh queue over the same candidates, with the settings read
// again from their file in between.
class UniqueQueuePersistenceTest : public ::testing::Test {
protected:
    // The console switch and the seed are global, not part of the fixture. TearDown turns the
    // console on again for later tests, and the fixed seed makes the shuffles repeatable.
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Random::Seed(4242);
        Settings::UseFile(file);
    }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    // The history names candidates by position, so the order must be the same in each run: A is 0,
    // B is 1, C is 2 and D is 3.
    static QueueString NewRun() {
        QueueString queue;
        queue.SetupFrom({"A", "B", "C", "D"});
        return queue;
    }
    // What a later run of the program reads from the file.
    std::string StoredAfterRestart(const std::string& key) { return Settings::UseFile(file).GetString(key, "<none>"); }

    // The settings store belongs to the running world.
    TestWorld world;
    Testing::TempFolder folder;
    // Built from folder, which therefore has to be declared before it.
    std::filesystem::path file = folder / "settings.json";
    LogCapture log;
};

TEST_F(UniqueQueuePersistenceTest, BeginLeavesOutTheStoredIndicesAndEndStoresTheUsedOnes) {
    // Indices 0 and 2 take out A and C, so B and D wait. Drawing B adds index 1, while D is still
    // queued and its index 3 stays out of the stored list.
    Settings::Main().SetString("collection_rides", "0,2");
    QueueString queue = NewRun();
    queue.BeginPersistency("rides");
    EXPECT_EQ(queue.GetQueue(), (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(queue.Fetch(), "B");
    queue.EndPersistency("rides");
    EXPECT_EQ(StoredAfterRestart("collection_rides"), "0,1,2");
}

TEST_F(UniqueQueuePersistenceTest, UseHistoryCarriesAcrossRestartsUntilEveryCandidateWasDrawn) {
    std::set<std::string> drawn;
    {
        QueueString queue = NewRun();
        queue.BeginPersistency("tunnels");
        EXPECT_EQ(queue.GetQueueSize(), 4) << "nothing stored yet";
        drawn.insert(queue.Fetch());
        drawn.insert(queue.Fetch());
        queue.EndPersistency("tunnels");
    }
    const std::string firstRun = StoredAfterRestart("collection_tunnels");
    // Two draws store two indices, which means one comma. Which two they are depends on the
    // shuffle.
    EXPECT_EQ(std::count(firstRun.begin(), firstRun.end(), ','), 1) << firstRun;
    {
        QueueString queue = NewRun();
        queue.BeginPersistency("tunnels");
        // Four candidates less the two stored ones. These must be the two that the first run did
        // not draw.
        ASSERT_EQ(queue.GetQueueSize(), 2);
        for (const auto& item : queue.GetQueue()) EXPECT_EQ(drawn.count(item), 0u) << item << " drawn again";
        drawn.insert(queue.Fetch());
        drawn.insert(queue.Fetch());
        queue.EndPersistency("tunnels");
    }
    EXPECT_EQ(drawn.size(), 4u);
    EXPECT_EQ(StoredAfterRestart("collection_tunnels"), "0,1,2,3");
    {
        // All used: the queue starts empty and the next draw refills it.
        QueueString queue = NewRun();
        queue.BeginPersistency("tunnels");
        EXPECT_EQ(queue.GetQueueSize(), 0);
        // The refill brings back all four candidates and this draw takes one, leaving three.
        EXPECT_FALSE(queue.Fetch().empty());
        EXPECT_EQ(queue.GetQueueSize(), 3);
    }
}

TEST_F(UniqueQueuePersistenceTest, QueuesKeepTheirHistoriesApart) {
    QueueString a = NewRun();
    QueueString b = NewRun();
    a.BeginPersistency("a");
    b.BeginPersistency("b");
    a.Fetch();
    a.EndPersistency("a");
    b.EndPersistency("b");
    EXPECT_EQ(StoredAfterRestart("collection_b"), "");
    // One draw stores a single one-digit index, so the text is one character long.
    EXPECT_EQ(StoredAfterRestart("collection_a").size(), 1u);
}

TEST_F(UniqueQueuePersistenceTest, ADamagedHistoryIsReadAsFarAsItGoes) {
    // Only 0 and 2 count. The word is no number, 9 and -1 lie outside 0 to 3, the second 2 is a
    // duplicate and nothing follows the last comma. The whole text earns one warning, and
    // EndPersistency writes the list anew from the queue, without the bad parts.
    Settings::Main().SetString("collection_x", "0,zwei,9,-1,2,2,");
    QueueString queue = NewRun();
    queue.BeginPersistency("x");
    EXPECT_EQ(queue.GetQueue(), (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "collection_x"), 1);
    queue.EndPersistency("x");
    EXPECT_EQ(StoredAfterRestart("collection_x"), "0,2");
}

TEST_F(UniqueQueuePersistenceTest, RemovalPersistencyRotatesTheKeptCandidatesAcrossRuns) {
    std::set<std::string> firstKept;
    {
        QueueString queue = NewRun();
        queue.UseRemovalPersistency("stalls", 2);
        ASSERT_EQ(queue.DataCount(), 2);
        firstKept.insert(queue.Data().begin(), queue.Data().end());
        EXPECT_EQ(firstKept.size(), 2u);
    }
    const std::string stored = StoredAfterRestart("collection_stalls");
    {
        // The two stored indices name the two kept candidates.
        const std::vector<std::string> all{"A", "B", "C", "D"};
        std::set<std::string> named;
        // Subtracting '0' reads one digit at a time, which works because four candidates never
        // need an index above 3.
        for (char c : stored)
            if (c != ',') named.insert(all[static_cast<size_t>(c - '0')]);
        EXPECT_EQ(named, firstKept) << stored;
    }
    {
        QueueString queue = NewRun();
        // The first run used two of the four, so the two others are just enough for this one.
        queue.UseRemovalPersistency("stalls", 2);
        std::set<std::string> kept(queue.Data().begin(), queue.Data().end());
        EXPECT_EQ(kept.size(), 2u);
        for (const auto& k : kept) EXPECT_EQ(firstKept.count(k), 0u) << k << " kept twice";
    }
    EXPECT_EQ(StoredAfterRestart("collection_stalls"), "") << "all four used: the cycle starts again";
}

TEST_F(UniqueQueuePersistenceTest, RemovalPersistencyTopsUpFromUsedCandidatesWhenTooFewAreFresh) {
    // Only index 3, which is D, is unused, but two are wanted. D is kept and the second place goes
    // to one of A, B or C.
    Settings::Main().SetString("collection_y", "0,1,2");
    QueueString queue = NewRun();
    queue.UseRemovalPersistency("y", 2);
    ASSERT_EQ(queue.DataCount(), 2);
    EXPECT_EQ(queue.Data().front(), "D") << "the unused one first";
    EXPECT_NE(queue.Data().back(), "D");
    EXPECT_EQ(StoredAfterRestart("collection_y"), "") << "every index used once more";
}

TEST_F(UniqueQueuePersistenceTest, RemovalPersistencyRefusesTooFewCandidatesAndSkipsAnExactCount) {
    QueueString queue = NewRun();
    try {
        queue.UseRemovalPersistency("z", 5);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not enough data entries available!");
    }
    // Asking for all four after the refused call also shows that the exception left the candidates
    // as they were.
    queue.UseRemovalPersistency("z", 4);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Nothing to filter out since target items is equal to data entries!"), 1);
    EXPECT_EQ(queue.DataCount(), 4);
    EXPECT_EQ(StoredAfterRestart("collection_z"), "<none>") << "nothing stored";
}

}  // namespace
}  // namespace Orvel::Core
