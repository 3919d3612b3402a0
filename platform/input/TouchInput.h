#pragma once
#include <memory>
#include <vector>

#include "platform/input/ITouchSource.h"
#include "platform/input/Touch.h"
#include "platform/world/World.h"

namespace Orvel {

class ScriptedTouches;
class SdlTouchSource;

// The world's touch list: read from its source once per frame at the touch stage, before the
// frame updates, and unchanged for the rest of the frame. Without a source there are no touches.
class TouchInput : public WorldModule {
public:
    static constexpr int kCapacity = 16;

    explicit TouchInput(World& world);
    ~TouchInput() override;

    static TouchInput& Of(World& world) { return world.GetModule<TouchInput>(); }

    void SetSource(std::unique_ptr<ITouchSource> source);
    // Hands the source over (to wrap it, for instance); none is left.
    std::unique_ptr<ITouchSource> ReleaseSource();
    ITouchSource* Source() const { return source_.get(); }
    // Installs a scripted source (replacing any other) and returns it.
    ScriptedTouches& UseScriptedTouches();
    SdlTouchSource& UseSdlTouches();
    // Hands a window event to whichever source is in place now: the source may have been replaced
    // (a replay) or wrapped (a recording) since the window opened, so nothing outside holds it.
    bool HandleEvent(const SDL_Event& event) { return source_ && source_->HandleEvent(event); }

    // The touches the world sees: every finger but those the UI has claimed.
    const std::vector<Touch>& Touches() const { return touches_; }
    // Every finger, claimed ones included (the UI reads these).
    const std::vector<Touch>& AllTouches() const { return allTouches_; }
    // The finger is the UI's from now until it is lifted: it leaves this frame's list at once.
    void Claim(int fingerId);
    bool IsClaimed(int fingerId) const;
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[static_cast<size_t>(index)]; }
    // Zero when there is no source.
    Vec2 PointerPosition() const;

private:
    void ReadFrame();

    World* world_;
    World::HookId hook_ = 0;
    std::unique_ptr<ITouchSource> source_;
    std::vector<Touch> touches_;
    std::vector<Touch> allTouches_;
    std::vector<int> claimed_;
};

}  // namespace Orvel
