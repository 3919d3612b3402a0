/*
 * Small records, one struct per kind of request, share the IEvent base so that a single list can
 * hold them mixed. Code that holds an IEvent asks type() which struct it has before casting to
 * reach the data. Scene objects are named through Ref, not bare pointers. A new kind needs an
 * enumerator, a name and a struct whose type() returns that enumerator.
 */
#pragma once
// The requests a SpriteSwitcher queues during the frame and carries out at its end.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/data/FieldCodec.h"
#include "platform/render/SpriteResolver.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

enum class EEventType : int32_t { Update = 0, Lock = 1, Unlock = 2, ApplyDefault = 3, ApplyPrevious = 4 };

// The compiler does not check this table against the enum, so a new enumerator needs its entry
// added by hand.
inline constexpr EnumName<EEventType> kEEventTypeNames[] = {{"Update", EEventType::Update},
                                                            {"Lock", EEventType::Lock},
                                                            {"Unlock", EEventType::Unlock},
                                                            {"ApplyDefault", EEventType::ApplyDefault},
                                                            {"ApplyPrevious", EEventType::ApplyPrevious}};
// The argument's value is ignored; its type alone selects this overload.
constexpr std::span<const EnumName<EEventType>> EnumNames(EEventType) { return kEEventTypeNames; }

using ResolverList = std::vector<Ref<SpriteResolver>>;

class IEvent {
public:
    // Deleting a derived event through an IEvent pointer would be undefined without this.
    virtual ~IEvent() = default;
    virtual EEventType type() const = 0;
};

struct UpdateEvent : IEvent {
    std::string identifier;
    bool queueIfLocked = false;
    Ref<Object> locker;
    EEventType type() const override { return EEventType::Update; }
};

struct LockEvent : IEvent {
    Ref<SpriteResolver> lockResolver;
    Ref<Object> locker;
    EEventType type() const override { return EEventType::Lock; }
};

struct UnlockEvent : IEvent {
    ResolverList resolvers;
    Ref<Object> unlocker;
    EEventType type() const override { return EEventType::Unlock; }
};

struct ApplyDefaultEvent : IEvent {
    ResolverList resolvers;
    EEventType type() const override { return EEventType::ApplyDefault; }
};

struct ApplyPreviousEvent : IEvent {
    ResolverList resolvers;  // empty: every managed resolver
    EEventType type() const override { return EEventType::ApplyPrevious; }
};

}  // namespace Orvel::Core
