#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/input/ReferenceCanvas.h"
#include "platform/input/Touch.h"

namespace Orvel {

// The touches of a session, frame by frame, as JSON a person can read and edit. Positions and
// movements are in reference canvas pixels (ReferenceCanvas), so a session replays to the same
// result at any screen size and aspect. Frames without touches are left out.
//
//   {"canvas": [2048, 1536], "frames": [{"frame": 20, "touches": [
//       {"finger": 0, "phase": "Began", "x": 674, "y": 228, "dx": 0, "dy": 0}]}]}
//
// Older files gave "screen": [width, height] and that screen's pixels; they are read into the
// canvas through the framing of that screen.
struct TouchRecording {
    // One finger in one frame, on the canvas.
    struct RecordedTouch {
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Canceled;
        CanvasPoint position;
        CanvasPoint deltaPosition;
    };
    struct Frame {
        int frame = 0;  // counted from the first frame the recording saw, from 0
        std::vector<RecordedTouch> touches;
    };
    // Positions and movements beyond this many reference pixels from the origin are refused: far
    // outside any screen, and too large for the arithmetic of a drag to stay finite.
    static constexpr double kCoordinateLimit = 16384.0;
    static constexpr int kMaxFingerId = 1023;
    static constexpr int kMaxScreenSide = 65536;

    std::vector<Frame> frames;

    // Written atomically: a run killed while saving leaves the old file or the new one.
    bool Save(const std::string& path, std::string* error = nullptr) const;
    // Empty with the reason (file, field, and what is wrong) when the file cannot be used.
    static std::optional<TouchRecording> Load(const std::string& path, std::string* error = nullptr);
    // As Load, from text already read; `name` names it in errors.
    static std::optional<TouchRecording> Parse(const std::string& text, const std::string& name,
                                               std::string* error = nullptr);
};

}  // namespace Orvel
