/*
 * Pins the rules of a registry that holds one service under a type key: a second Add under a taken
 * key throws, Remove acts for the registered instance alone, and a destroyed service reads as
 * missing. The fixture makes two services on separate objects but registers neither, so a test
 * starts by choosing which one goes in.
 */
#include <gtest/gtest.h>

#include "core/foundation/SystemManager.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {
namespace {

struct Service : Component, ISystem {};
struct SpecialService : Service {};
// A checked reference cannot hold it, so registering it would store nothing.
struct NotAnEngineObject : ISystem {};

// This turns false when the declaration of Add rejects T. An error raised inside the body of Add
// would not be seen here, so the restriction has to stay part of the signature.
template <class T>
concept Registrable = requires(T* system) { SystemManager::Add<T>(system); };
static_assert(Registrable<Service> && Registrable<SpecialService>);
static_assert(!Registrable<NotAnEngineObject>, "a key that is no engine object is refused when compiled");

// The registry is the test world's, so each test starts with an empty one.
class SystemManagerTest : public testing::Test {
protected:
    TestWorld world;
    // Both initializers use world, which therefore has to be declared above them.
    Service& first = world.CreateObject("first").AddComponent<Service>();
    Service& second = world.CreateObject("second").AddComponent<Service>();
};

// Lets a test compare the exact message. Exceptions of other types pass through and fail the test.
std::string ThrownText(const std::function<void()>& f) {
    try {
        f();
    } catch (const SystemManagerError& e) {
        return e.what();
    }
    return "";
}

TEST_F(SystemManagerTest, MissingServiceThrowsOrReadsNull) {
    EXPECT_FALSE(SystemManager::Has<Service>());
    EXPECT_EQ(SystemManager::Get<Service>(false), nullptr);
    EXPECT_EQ(ThrownText([] { SystemManager::Get<Service>(); }), "No system of type: Service");
}

TEST_F(SystemManagerTest, SecondAddThrowsAndKeepsTheFirst) {
    SystemManager::Add<Service>(&first);
    EXPECT_EQ(ThrownText([&] { SystemManager::Add<Service>(&second); }), "System already added type: Service");
    EXPECT_EQ(SystemManager::Get<Service>(), &first);
}

TEST_F(SystemManagerTest, OnlyTheRegisteredServiceCanRemoveItself) {
    SystemManager::Add<Service>(&first);
    // Removing with the wrong instance is ignored, so a spare service that goes away cannot
    // unregister the one in use.
    SystemManager::Remove<Service>(&second);
    EXPECT_EQ(SystemManager::Get<Service>(), &first);
    SystemManager::Remove<Service>(&first);
    EXPECT_FALSE(SystemManager::Has<Service>());
    SystemManager::Remove<Service>(&first);  // a missing key is no error
    EXPECT_NO_THROW(SystemManager::Add<Service>(&second));
    EXPECT_EQ(SystemManager::Get<Service>(), &second);
}

TEST_F(SystemManagerTest, TheKeyIsTheTypeArgumentNotTheObjectsType) {
    auto& special = world.CreateObject("special").AddComponent<SpecialService>();
    // The explicit type argument files the object under Service. Lookup goes by that exact key and
    // does not search for derived types, so SpecialService stays unknown.
    SystemManager::Add<Service>(&special);
    EXPECT_TRUE(SystemManager::Has<Service>());
    EXPECT_FALSE(SystemManager::Has<SpecialService>());
    EXPECT_EQ(ThrownText([] { SystemManager::Get<SpecialService>(); }), "No system of type: SpecialService");
    SystemManager::Remove<Service>(&special);
}

TEST_F(SystemManagerTest, ADestroyedServiceThatNeverRemovedItselfReadsAsMissing) {
    auto& forgetful = world.CreateObject("forgetful").AddComponent<Service>();
    SystemManager::Add<Service>(&forgetful);
    world.Destroy(forgetful.GetObject());
    // The destruction is complete after this step. The key then counts as free, so the Add below
    // is not refused as a duplicate.
    world.Step();
    EXPECT_FALSE(SystemManager::Has<Service>());
    EXPECT_EQ(SystemManager::Get<Service>(false), nullptr);
    EXPECT_NO_THROW(SystemManager::Add<Service>(&first));
}

}  // namespace
}  // namespace Orvel::Core
