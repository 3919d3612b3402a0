/*
 * Checks when services and world modules are made, in what order services go, and which world is
 * current while a module is made. The services record their own end in a list that the test owns,
 * and the module records the services it saw running in its constructor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/Services.h"
#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

struct Counter : Service {
    int value = 0;
};
// The destructor writes through the pointer, so it must be set before a Leaf goes; User does that
// as it makes one.
struct Leaf : Service {
    std::vector<std::string>* gone = nullptr;
    ~Leaf() override { gone->push_back("leaf"); }
};
// Uses a leaf while it is made, so the leaf must outlive it.
struct User : Service {
    User(Services& services, std::vector<std::string>& gone) : services_(services), gone_(gone) {
        services.Get<Leaf>().gone = &gone;
    }
    // Find, unlike Get, doesn't make a missing service, so a leaf that went too early shows up in
    // the text.
    ~User() override { gone_.push_back(services_.Find<Leaf>() ? "user (leaf still there)" : "user (leaf gone)"); }
    Services& services_;
    std::vector<std::string>& gone_;
};

TEST(Services, AreMadeOnFirstUseOncePerRegistry) {
    Services one, two;
    EXPECT_EQ(one.Find<Counter>(), nullptr);
    one.Get<Counter>().value = 4;
    EXPECT_EQ(&one.Get<Counter>(), one.Find<Counter>());
    EXPECT_EQ(one.Get<Counter>().value, 4);
    EXPECT_EQ(two.Find<Counter>(), nullptr);
    EXPECT_EQ(two.Get<Counter>().value, 0);
}

TEST(Services, GoInTheReverseOrderOfTheirMaking) {
    // Declared outside the block because the destructors still write to it as the registry goes.
    std::vector<std::string> gone;
    {
        Services services;
        // User is asked for first, but its constructor makes the Leaf, which is therefore finished
        // first and must go last.
        services.GetOr<User>([&] { return std::make_unique<User>(services, gone); });
        EXPECT_EQ(services.Count(), 2u);
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"user (leaf still there)", "leaf"}));
}

// A module that reads the running world's services while it is made.
struct ReadsRunningWorld : WorldModule {
    explicit ReadsRunningWorld(World&) : madeIn(Services::Running()) {}
    Services* madeIn;
};

TEST(Services, AModuleIsMadeWithItsOwnWorldRunning) {
    // The world made last is the current one, so the first must become current just while its
    // module is made.
    TestWorld first;
    TestWorld second;
    ASSERT_EQ(World::Current(), &second);
    EXPECT_EQ(first.GetModule<ReadsRunningWorld>().madeIn, &first.GetServices());
    EXPECT_EQ(World::Current(), &second) << "the current world is put back";
    EXPECT_EQ(first.FindModule<ReadsRunningWorld>(), &first.GetModule<ReadsRunningWorld>());
    EXPECT_EQ(second.FindModule<ReadsRunningWorld>(), nullptr);
}

}  // namespace
}  // namespace Orvel
