#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/ITouchSource.h"
#include "platform/input/Touch.h"

namespace Orvel {

// The touches of a session, frame by frame, in the screen pixels they were made on. Frames
// without touches are left out. Stored as JSON so a recording can be read and edited by hand.
struct TouchRecording {
    struct Frame {
        int frame = 0;  // counted from the first frame the recording saw, from 0
        std::vector<Touch> touches;
    };
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<Frame> frames;

    bool Save(const std::string& path, std::string* error = nullptr) const;
    // Empty with the reason (file, and what is wrong) when the file cannot be used.
    static std::optional<TouchRecording> Load(const std::string& path, std::string* error = nullptr);
};

// Passes another source's touches on and writes them into a recording.
class RecordingTouchSource : public ITouchSource {
public:
    // With no inner source there is nothing to record.
    explicit RecordingTouchSource(std::unique_ptr<ITouchSource> inner);

    void ReadFrame(std::vector<Touch>& out) override;
    Vec2 PointerPosition() const override { return inner_ ? inner_->PointerPosition() : Vec2{}; }

    const TouchRecording& Recording() const { return recording_; }

private:
    std::unique_ptr<ITouchSource> inner_;
    TouchRecording recording_;
    int frame_ = 0;
};

// Plays a recording back, frame by frame from the first frame it is read; positions are scaled
// to the present screen size.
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
