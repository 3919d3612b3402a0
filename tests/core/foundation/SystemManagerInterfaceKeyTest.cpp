#include <gtest/gtest.h>

#include <string>

#include "core/foundation/SystemManager.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {
namespace {

// A layer that knows only this interface finds the service behind it.
class IClock {
public:
    virtual ~IClock() = default;
    virtual int Ticks() const = 0;
};
struct Clock : Component, ISystem, IClock {
    int ticks = 0;
    int Ticks() const override { return ticks; }
};

TEST(SystemManagerInterfaceKey, AServiceAddedUnderAnInterfaceIsFoundByItUntilItLeaves) {
    TestWorld world;
    Clock& clock = world.CreateObject("clock").AddComponent<Clock>();
    Clock& other = world.CreateObject("other").AddComponent<Clock>();
    clock.ticks = 7;
    EXPECT_FALSE(SystemManager::Has<IClock>());
    SystemManager::AddAs<IClock>(&clock);
    ASSERT_TRUE(SystemManager::Has<IClock>());
    EXPECT_EQ(SystemManager::Get<IClock>()->Ticks(), 7);
    EXPECT_FALSE(SystemManager::Has<Clock>());  // one key, the interface
    EXPECT_THROW(SystemManager::AddAs<IClock>(&other), SystemManagerError);
    SystemManager::RemoveAs<IClock>(&other);  // not the registered one: no change
    EXPECT_EQ(SystemManager::Get<IClock>(false), &clock);
    world.Destroy(clock.GetObject());
    world.Step();
    EXPECT_EQ(SystemManager::Get<IClock>(false), nullptr);  // gone without removing itself
    SystemManager::AddAs<IClock>(&other);
    SystemManager::RemoveAs<IClock>(&other);
    EXPECT_FALSE(SystemManager::Has<IClock>());
}

}  // namespace
}  // namespace Orvel::Core
