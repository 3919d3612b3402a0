#pragma once
#include <memory>

#include "platform/input/ITouchSource.h"
#include "platform/input/TouchRecording.h"

namespace Orvel {

// Passes another source's touches on and writes them into a recording, each frame mapped onto
// the reference canvas with the screen size of that frame (a window may be resized mid-session).
class RecordingTouchSource : public ITouchSource {
public:
    // With no inner source there is nothing to record.
    explicit RecordingTouchSource(std::unique_ptr<ITouchSource> inner);

    void ReadFrame(std::vector<Touch>& out) override;
    Vec2 PointerPosition() const override { return inner_ ? inner_->PointerPosition() : Vec2{}; }
    // Window events reach the source being recorded.
    bool HandleEvent(const SDL_Event& event) override { return inner_ && inner_->HandleEvent(event); }

    const TouchRecording& Recording() const { return recording_; }

private:
    std::unique_ptr<ITouchSource> inner_;
    TouchRecording recording_;
    int frame_ = 0;
};

// Plays a recording back, frame by frame from the first frame it is read, mapped from the
// reference canvas onto the present screen. It takes no touches from the window.
class ReplayTouchSource : public ITouchSource {
public:
    explicit ReplayTouchSource(TouchRecording recording) : recording_(std::move(recording)) {}

    void ReadFrame(std::vector<Touch>& out) override;
    Vec2 PointerPosition() const override { return pointer_; }
    bool Finished() const { return next_ >= recording_.frames.size(); }

private:
    TouchRecording recording_;
    size_t next_ = 0;
    int frame_ = 0;
    Vec2 pointer_;
};

}  // namespace Orvel
