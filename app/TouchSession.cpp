#include "app/TouchSession.h"

#include "platform/input/TouchInput.h"
#include "platform/input/TouchRecording.h"
#include "platform/log/Log.h"

namespace Orvel::App {

bool TouchSession::Begin(World& world, const Options& options) {
    TouchInput& input = TouchInput::Of(world);
    if (!options.replayPath.empty()) {
        std::string error;
        std::optional<TouchRecording> recording = TouchRecording::Load(options.replayPath, &error);
        if (!recording) {
            Log::Error("Touches cannot be replayed: ", error);
            return false;
        }
        input.SetSource(std::make_unique<ReplayTouchSource>(std::move(*recording)));
    }
    if (!options.recordPath.empty()) {
        auto recorder = std::make_unique<RecordingTouchSource>(input.ReleaseSource());
        recorder_ = recorder.get();
        recordPath_ = options.recordPath;
        input.SetSource(std::move(recorder));
    }
    return true;
}

void TouchSession::End() {
    if (!recorder_) return;
    std::string error;
    if (recorder_->Recording().Save(recordPath_, &error))
        Log::Info("Touches recorded: ", recordPath_, " (", recorder_->Recording().frames.size(), " frames with touches)");
    else
        Log::Error("Touches cannot be recorded: ", error);
    recorder_ = nullptr;
}

}  // namespace Orvel::App
