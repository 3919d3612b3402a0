/*
 * Records touches as canvas positions and plays them back on a screen of possibly another size.
 * Both classes count every ReadFrame call from 0, and a frame is stored only when it had touches,
 * so the stored numbers carry the gaps between them.
 */
#include "platform/input/RecordedTouchSources.h"

#include "platform/input/ReferenceCanvas.h"

namespace Orvel {

RecordingTouchSource::RecordingTouchSource(std::unique_ptr<ITouchSource> inner) : inner_(std::move(inner)) {}

void RecordingTouchSource::ReadFrame(std::vector<Touch>& out) {
    // The caller's vector may already hold touches; only those the inner source appends are
    // recorded.
    const size_t first = out.size();
    if (inner_) inner_->ReadFrame(out);
    if (out.size() > first) {
        const ReferenceCanvas canvas = ReferenceCanvas::Current();
        TouchRecording::Frame frame{frame_, {}};
        for (size_t i = first; i < out.size(); ++i) {
            const Touch& t = out[i];
            frame.touches.push_back({t.fingerId, t.phase, canvas.FromScreen(t.position), canvas.DeltaFromScreen(t.deltaPosition)});
        }
        recording_.frames.push_back(std::move(frame));
    }
    ++frame_;
}

void ReplayTouchSource::ReadFrame(std::vector<Touch>& out) {
    // Entries must be in rising frame order, since only the next one is compared. With entries 0
    // and 3, calls 1 and 2 add nothing.
    if (next_ < recording_.frames.size() && recording_.frames[next_].frame == frame_) {
        const ReferenceCanvas canvas = ReferenceCanvas::Current();
        for (const TouchRecording::RecordedTouch& r : recording_.frames[next_].touches) {
            Touch t;
            t.fingerId = r.fingerId;
            t.phase = r.phase;
            t.position = canvas.ToScreen(r.position);
            t.deltaPosition = canvas.DeltaToScreen(r.deltaPosition);
            pointer_ = t.position;
            out.push_back(t);
        }
        ++next_;
    }
    ++frame_;
}

}  // namespace Orvel
