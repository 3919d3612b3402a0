#include "platform/input/TouchRecording.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/camera/Screen.h"

namespace Orvel {

namespace {

using nlohmann::json;

constexpr std::array<const char*, 5> kPhaseNames = {"Began", "Moved", "Stationary", "Ended", "Canceled"};

std::optional<TouchPhase> PhaseNamed(const std::string& name) {
    for (size_t i = 0; i < kPhaseNames.size(); ++i)
        if (name == kPhaseNames[i]) return static_cast<TouchPhase>(i);
    return std::nullopt;
}

bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

}  // namespace

bool TouchRecording::Save(const std::string& path, std::string* error) const {
    json frameList = json::array();
    for (const Frame& f : frames) {
        json touchList = json::array();
        for (const Touch& t : f.touches) {
            touchList.push_back({{"finger", t.fingerId},
                                 {"phase", kPhaseNames[static_cast<size_t>(t.phase)]},
                                 {"x", t.position.x},
                                 {"y", t.position.y},
                                 {"dx", t.deltaPosition.x},
                                 {"dy", t.deltaPosition.y}});
        }
        frameList.push_back({{"frame", f.frame}, {"touches", std::move(touchList)}});
    }
    json root = {{"screen", {screenWidth, screenHeight}}, {"frames", std::move(frameList)}};
    std::ofstream out(path, std::ios::trunc);
    if (!out) return Fail(error, path + ": cannot be written");
    out << root.dump(1) << '\n';
    out.close();
    if (!out) return Fail(error, path + ": writing failed");
    return true;
}

std::optional<TouchRecording> TouchRecording::Load(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        Fail(error, path + ": cannot be read");
        return std::nullopt;
    }
    json root = json::parse(in, nullptr, false);
    auto bad = [&](const std::string& what) -> std::optional<TouchRecording> {
        Fail(error, path + ": " + what);
        return std::nullopt;
    };
    if (root.is_discarded()) return bad("not a touch recording (not JSON)");
    const json* screen = root.is_object() && root.contains("screen") ? &root["screen"] : nullptr;
    if (!screen || !screen->is_array() || screen->size() != 2 || !(*screen)[0].is_number_integer() ||
        !(*screen)[1].is_number_integer() || (*screen)[0].get<int>() <= 0 || (*screen)[1].get<int>() <= 0)
        return bad("'screen' must be [width, height] in pixels");
    if (!root.contains("frames") || !root["frames"].is_array()) return bad("'frames' must be a list");

    TouchRecording recording;
    recording.screenWidth = (*screen)[0].get<int>();
    recording.screenHeight = (*screen)[1].get<int>();
    int previous = -1;
    for (size_t i = 0; i < root["frames"].size(); ++i) {
        const json& f = root["frames"][i];
        const std::string where = "frame entry " + std::to_string(i);
        if (!f.is_object() || !f.contains("frame") || !f["frame"].is_number_integer())
            return bad(where + ": 'frame' must be a whole number");
        Frame frame;
        frame.frame = f["frame"].get<int>();
        if (frame.frame <= previous) return bad(where + ": frames must come in rising order");
        previous = frame.frame;
        if (!f.contains("touches") || !f["touches"].is_array()) return bad(where + ": 'touches' must be a list");
        for (const json& t : f["touches"]) {
            auto number = [&](const char* key) { return t.contains(key) && t[key].is_number(); };
            if (!t.is_object() || !t.contains("finger") || !t["finger"].is_number_integer() || !number("x") ||
                !number("y") || !number("dx") || !number("dy") || !t.contains("phase") || !t["phase"].is_string())
                return bad(where + ": a touch needs finger, phase, x, y, dx and dy");
            std::optional<TouchPhase> phase = PhaseNamed(t["phase"].get<std::string>());
            if (!phase) return bad(where + ": unknown phase '" + t["phase"].get<std::string>() + "'");
            frame.touches.push_back({t["finger"].get<int>(), *phase, {t["x"].get<float>(), t["y"].get<float>()},
                                     {t["dx"].get<float>(), t["dy"].get<float>()}});
        }
        recording.frames.push_back(std::move(frame));
    }
    return recording;
}

RecordingTouchSource::RecordingTouchSource(std::unique_ptr<ITouchSource> inner) : inner_(std::move(inner)) {
    recording_.screenWidth = Screen::Width();
    recording_.screenHeight = Screen::Height();
}

void RecordingTouchSource::ReadFrame(std::vector<Touch>& out) {
    const size_t first = out.size();
    if (inner_) inner_->ReadFrame(out);
    if (out.size() > first) {
        // The screen is the drawn output's size, known once a frame has been drawn.
        recording_.screenWidth = Screen::Width();
        recording_.screenHeight = Screen::Height();
        recording_.frames.push_back({frame_, {out.begin() + static_cast<long>(first), out.end()}});
    }
    ++frame_;
}

void ReplayTouchSource::ReadFrame(std::vector<Touch>& out) {
    if (next_ < recording_.frames.size() && recording_.frames[next_].frame == frame_) {
        const float sx = static_cast<float>(Screen::Width()) / static_cast<float>(recording_.screenWidth);
        const float sy = static_cast<float>(Screen::Height()) / static_cast<float>(recording_.screenHeight);
        for (Touch t : recording_.frames[next_].touches) {
            t.position = {t.position.x * sx, t.position.y * sy};
            t.deltaPosition = {t.deltaPosition.x * sx, t.deltaPosition.y * sy};
            pointer_ = t.position;
            out.push_back(t);
        }
        ++next_;
    }
    ++frame_;
}

}  // namespace Orvel
