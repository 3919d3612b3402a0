#pragma once
// The world's tweens: values moved from where they are to a goal over a duration with an easing.
// Each start call returns a Tween to set options on; the tween starts (and reads its start value)
// at the first update after its delay. Tweens advance at the Animate stage of the frame, or in the
// physics step when asked. A tween whose target is destroyed ends quietly, without its callback.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/world/World.h"

namespace Orvel {

class Transform;
class SpriteRenderer;
class Component;
struct FieldInfo;

class TweenManager : public WorldModule {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;

    Tween Move(Transform& target, Vec3 to, float duration);
    Tween MoveLocal(Transform& target, Vec3 to, float duration);
    // World rotation about z, in degrees.
    Tween Rotate(Transform& target, float toDegrees, float duration, RotateMode mode = RotateMode::Shortest);
    Tween RotateLocal(Transform& target, float toDegrees, float duration, RotateMode mode = RotateMode::Shortest);
    Tween Scale(Transform& target, Vec3 to, float duration);
    Tween Color(SpriteRenderer& target, Orvel::Color to, float duration);
    Tween Fade(SpriteRenderer& target, float alpha, float duration);
    // Shakes the local position by up to `strength`, fading out, and puts it back at the end.
    // `vibrato` is the number of shakes over the duration.
    Tween Shake(Transform& target, float strength, float duration, int vibrato = 10);
    // Any float or vector property through its accessors (a UI rectangle's anchored position,
    // a volume); `owner` ends the tween when it is destroyed.
    Tween Float(Object& owner, std::function<float()> get, std::function<void(float)> set, float to, float duration);
    Tween Vector(Object& owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
    // A float field of a component as its type registers it for data. An unknown or non-float field
    // is a warning and gives no tween.
    Tween Field(Component& target, const std::string& field, float to, float duration);

    // Ends a tween; with `complete` it first jumps to its end value and runs its callback.
    // False when it was not running.
    bool Kill(TweenHandle handle, bool complete = false);
    // Ends every tween on the target (an object's transform and components count for the object).
    // Returns how many ended.
    int KillTarget(const Object& target, bool complete = false);
    bool IsRunning(TweenHandle handle) const;
    int RunningCount() const { return static_cast<int>(active_.size()); }

    // Advances the tweens of one kind (the frame and physics hooks call this).
    void Update(TweenUpdate which, float dt);

private:
    friend class Tween;
    enum class Kind : uint8_t { Position, LocalPosition, Rotation, LocalRotation, Scale, SpriteColor, SpriteAlpha,
                                Shake, Float, Vector, Field };
    struct Record {
        uint32_t serial = 0;
        bool live = false;
        bool started = false;
        bool forward = true;
        TweenUpdate update = TweenUpdate::Frame;
        Kind kind = Kind::Float;
        EaseType ease = EaseType::Linear;
        RotateMode rotate = RotateMode::Shortest;
        LoopMode loopMode = LoopMode::Restart;
        int loops = 0;
        int activeIndex = -1;
        int vibrato = 10;
        Ref<Object> target;
        float delay = 0, duration = 0, elapsed = 0, strength = 0;
        float from[4] = {}, to[4] = {};
        const FieldInfo* field = nullptr;
        std::function<void()> onComplete;
        std::function<float()> getFloat;
        std::function<void(float)> setFloat;
        std::function<Vec3()> getVector;
        std::function<void(Vec3)> setVector;
    };

    Record* Find(TweenHandle h);
    const Record* Find(TweenHandle h) const;
    Tween Start(Kind kind, Object& target, float duration, const float* to, int count);
    void Capture(Record& r, Object& target);
    void Apply(Record& r, Object& target, float progress);
    void Step(const TweenHandle& h, TweenUpdate which, float dt);
    void Finish(uint32_t slot, bool runCallback);
    void Free(uint32_t slot);
    void Release(uint32_t slot);
    void EndBusy();
    static bool BelongsTo(const Object* target, const Object& owner);

    World& world_;
    World::HookId frameHook_ = 0, physicsHook_ = 0;
    // A deque: records stay where they are while a setter running from one starts new tweens.
    std::deque<Record> records_;
    std::vector<uint32_t> free_;
    // Freed while a setter or getter may be running: released when the pass is over.
    std::vector<uint32_t> freedWhileBusy_;
    int busy_ = 0;
    std::vector<uint32_t> active_;
    std::vector<TweenHandle> snapshot_;
    uint32_t nextSerial_ = 1;
};

}  // namespace Orvel
