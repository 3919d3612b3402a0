#include "app/TouchSession.h"

#include <filesystem>
#include <system_error>

#include "app/WritableFolder.h"
#include "platform/input/RecordedTouchSources.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"

namespace Orvel::App {

namespace {

// Whether a recording can be written to path when the run ends; makes missing folders now, so a
// long session is not lost to a typing mistake found only at the end.
bool CheckRecordPath(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        Log::Error("Touches cannot be recorded to ", path.string(), ": it is a folder, not a file");
        return false;
    }
    const std::filesystem::path folder = path.parent_path();
    if (const std::string problem = FolderWriteProblem(folder); !problem.empty()) {
        Log::Error("Touches cannot be recorded to ", path.string(), ": the folder ",
                   folder.empty() ? std::string(".") : folder.string(), " cannot be used: ", problem);
        return false;
    }
    return true;
}

}  // namespace

bool TouchSession::Begin(World& world, const Options& options) {
    TouchInput& input = TouchInput::Of(world);
    if (!options.recordPath.empty() && !CheckRecordPath(options.recordPath)) return false;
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
        recordPath_ = options.recordPath;
        input.SetSource(std::move(recorder));
    }
    return true;
}

void TouchSession::End(World& world) {
    if (recordPath_.empty()) return;
    // The recorder is looked up again rather than kept: it belongs to the world's touch input,
    // which may have been handed another source since.
    auto* recorder = dynamic_cast<RecordingTouchSource*>(TouchInput::Of(world).Source());
    if (!recorder) {
        Log::Error("Touches cannot be recorded to ", recordPath_, ": the recording was replaced during the run");
    } else {
        std::string error;
        if (recorder->Recording().Save(recordPath_, &error))
            Log::Info("Touches recorded: ", recordPath_, " (", recorder->Recording().frames.size(),
                      " frames with touches)");
        else
            Log::Error("Touches cannot be recorded: ", error);
    }
    recordPath_.clear();
}

}  // namespace Orvel::App
