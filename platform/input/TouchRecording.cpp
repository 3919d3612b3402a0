/*
 * Turns a touch recording into JSON text and back. Save builds the whole document in memory before
 * it touches the file. Load reads a regular file into a string and leaves the rest to Parse, which
 * checks each value before storing it and gives up at the first problem with a reason that names
 * the file and the place. Pixels of older files are converted while parsing, so callers get canvas
 * units from either format.
 */
#include "platform/input/TouchRecording.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/input/ReferenceCanvas.h"
#include "platform/settings/AtomicFile.h"

namespace Orvel {

namespace {

using nlohmann::json;

// The index is the integer value of TouchPhase: Save looks a name up by phase, and PhaseNamed
// casts the index back. The order must therefore match the enum, as with "Ended" at 3.
constexpr std::array<const char*, 5> kPhaseNames = {"Began", "Moved", "Stationary", "Ended", "Canceled"};

// The match is exact and case-sensitive: "began" gives an empty result, which Parse turns into a
// refusal.
std::optional<TouchPhase> PhaseNamed(const std::string& name) {
    for (size_t i = 0; i < kPhaseNames.size(); ++i)
        if (name == kPhaseNames[i]) return static_cast<TouchPhase>(i);
    return std::nullopt;
}

// Formats a value for error messages. Floats go through a stream with its default six significant
// digits, so 1234.5678 reads 1234.57; other values are shown as JSON, so a string keeps its
// quotes.
std::string Shown(const json& value) {
    if (value.is_number_float()) {
        std::ostringstream out;
        out << value.get<double>();
        return out.str();
    }
    return value.dump();
}

// Reads a file's document and hands out its fields checked; the first problem is kept, with the
// file and the field's path, and reads after it do nothing.
class Reader {
public:
    explicit Reader(std::string name) : name_(std::move(name)) {}

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    // Returns false so that a check can fail and report in one statement. An empty field leaves
    // just the file name before the text.
    bool Fail(const std::string& field, const std::string& what) {
        if (error_.empty()) error_ = name_ + ": " + (field.empty() ? "" : field + " ") + what;
        return false;
    }

    // The bounds must lie within int, because the accepted value is narrowed to one at the end;
    // out is left alone on failure.
    bool Integer(const json& object, const char* key, const std::string& where, int64_t lowest, int64_t highest,
                 int& out) {
        // The prefix brings its own dot: "frames[0]." and "frame" give "frames[0].frame".
        const std::string field = where + key;
        if (!object.contains(key)) return Fail(field, "is missing");
        const json& v = object[key];
        // Judged by how the number was written: 3 passes, while 3.0 was parsed as a float and is
        // refused.
        if (!v.is_number_integer()) return Fail(field, "must be a whole number, not " + Shown(v));
        // Read wide first: a value beyond int must not be cut down to a different one.
        bool fits = false;
        // The parser stores non-negative integers as unsigned. They are compared unsigned, since
        // 18446744073709551615 read as int64_t would turn into -1. The cast of highest needs a
        // bound that is not negative, and a lowest of zero or less is met by any unsigned value.
        if (v.is_number_unsigned()) {
            const uint64_t u = v.get<uint64_t>();
            fits = u <= static_cast<uint64_t>(highest) && (lowest <= 0 || u >= static_cast<uint64_t>(lowest));
        } else {
            const int64_t i = v.get<int64_t>();
            fits = i >= lowest && i <= highest;
        }
        if (!fits)
            return Fail(field, "must be between " + std::to_string(lowest) + " and " + std::to_string(highest) +
                                   ", not " + Shown(v));
        out = static_cast<int>(v.get<int64_t>());
        return true;
    }

    bool Coordinate(const json& object, const char* key, const std::string& where, double scale, double& out) {
        const std::string field = where + key;
        if (!object.contains(key)) return Fail(field, "is missing");
        const json& v = object[key];
        if (!v.is_number()) return Fail(field, "must be a number, not " + Shown(v));
        // Checked as a double, before any narrowing to float could overflow.
        const double d = v.get<double>() * scale;
        if (!std::isfinite(d) || std::fabs(d) > TouchRecording::kCoordinateLimit) {
            std::ostringstream limit;
            limit << TouchRecording::kCoordinateLimit;
            return Fail(field, "must be a finite number within " + limit.str() +
                                   " reference pixels of the origin, not " + Shown(v));
        }
        // The scale serves the range check only, and the value is handed out as it stands in the
        // file because Parse converts it afterwards. With a scale of 2, an x of 10000 counts as
        // 20000 and is refused, while 8000 passes and comes out as 8000.
        out = v.get<double>();
        return true;
    }

private:
    std::string name_;
    std::string error_;
};

// Accepts a null error, for callers that don't want the reason, and returns the empty result so
// that a refusal is a single return statement.
std::optional<TouchRecording> Refuse(std::string* error, const std::string& text) {
    if (error) *error = text;
    return std::nullopt;
}

}  // namespace

bool TouchRecording::Save(const std::string& path, std::string* error) const {
    json frameList = json::array();
    for (const Frame& f : frames) {
        json touchList = json::array();
        for (const RecordedTouch& t : f.touches) {
            // JSON has no infinity: such a value would be written as null and the file refused later.
            for (double v : {t.position.x, t.position.y, t.deltaPosition.x, t.deltaPosition.y}) {
                if (std::isfinite(v)) continue;
                if (error) *error = path + ": frame " + std::to_string(f.frame) + " holds a touch that is not a finite position";
                // Nothing has been written at this point, so a file already at this path stays as
                // it was.
                return false;
            }
            touchList.push_back({{"finger", t.fingerId},
                                 {"phase", kPhaseNames[static_cast<size_t>(t.phase)]},
                                 {"x", t.position.x},
                                 {"y", t.position.y},
                                 {"dx", t.deltaPosition.x},
                                 {"dy", t.deltaPosition.y}});
        }
        frameList.push_back({{"frame", f.frame}, {"touches", std::move(touchList)}});
    }
    // The sides are written as integers because Parse takes only whole numbers here; 2048.0 would
    // be refused on loading.
    json root = {{"canvas", {static_cast<int>(ReferenceCanvas::kWidth), static_cast<int>(ReferenceCanvas::kHeight)}},
                 {"frames", std::move(frameList)}};
    std::string reason;
    // An indent of 1 puts entries on their own lines, which keeps the file editable by hand.
    if (!WriteFileAtomically(path, root.dump(1) + "\n", reason)) {
        if (error) *error = path + ": cannot be written (" + reason + ")";
        return false;
    }
    return true;
}

std::optional<TouchRecording> TouchRecording::Load(const std::string& path, std::string* error) {
    // With an error code the status query reports failure without throwing, and the three checks
    // below all judge the same answer.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return Refuse(error, path + ": cannot be read (no such file)");
    if (std::filesystem::is_directory(status)) return Refuse(error, path + ": cannot be read (it is a folder, not a file)");
    if (!std::filesystem::is_regular_file(status)) return Refuse(error, path + ": cannot be read (not a regular file)");
    std::string text;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) return Refuse(error, path + ": cannot be read");
        std::ostringstream content;
        // An empty file sets the fail flag on content, not on in, so it gets past the check below
        // as empty text and Parse refuses it as not JSON.
        content << in.rdbuf();
        if (in.bad()) return Refuse(error, path + ": cannot be read");
        text = content.str();
    } catch (const std::exception& e) {
        return Refuse(error, path + ": cannot be read (" + e.what() + ")");
    }
    return Parse(text, path, error);
}

std::optional<TouchRecording> TouchRecording::Parse(const std::string& text, const std::string& name,
                                                    std::string* error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which is tested
    // below.
    json root = json::parse(text, nullptr, false);
    Reader r(name);
    if (root.is_discarded()) return Refuse(error, name + ": not a touch recording (not JSON)");
    if (!root.is_object()) return Refuse(error, name + ": not a touch recording (not a JSON object)");

    // The canvas of this format, or the screen of older files, whose pixels are mapped onto it.
    const bool old = !root.contains("canvas") && root.contains("screen");
    // If a file has both keys, 'canvas' wins and its pixels are taken without mapping.
    const char* sizeKey = old ? "screen" : "canvas";
    const json* size = root.contains(sizeKey) ? &root[sizeKey] : nullptr;
    int width = 0, height = 0;
    if (!root.contains("canvas") && !root.contains("screen"))
        return Refuse(error, name + ": has no size: 'canvas' must be [2048, 1536] (or, in older files, 'screen' must be "
                                    "[width, height] in pixels)");
    if (!size || !size->is_array() || size->size() != 2)
        return Refuse(error, name + ": '" + sizeKey + "' must be [width, height] in pixels");
    // The two array entries are given names so that Integer can check them and report
    // "canvas.width" or "screen.height".
    json sides = {{"width", (*size)[0]}, {"height", (*size)[1]}};
    const std::string sizeField = std::string(sizeKey) + ".";
    if (!r.Integer(sides, "width", sizeField, 1, kMaxScreenSide, width) ||
        !r.Integer(sides, "height", sizeField, 1, kMaxScreenSide, height))
        return Refuse(error, name + ": '" + sizeKey + "' must be [width, height] in pixels (" + r.Error() + ")");
    // Canvas coordinates are stored as read, with no conversion, so a canvas of another size would
    // put the touches in the wrong places.
    if (!old && (width != static_cast<int>(ReferenceCanvas::kWidth) || height != static_cast<int>(ReferenceCanvas::kHeight)))
        return Refuse(error, name + ": 'canvas' must be [2048, 1536]");
    const ReferenceCanvas screen = ReferenceCanvas::ForScreen(width, height);
    // How far a screen pixel of an old file reaches on the canvas, for the range check.
    const double scale = old ? screen.Scale() : 1.0;

    if (!root.contains("frames") || !root["frames"].is_array()) return Refuse(error, name + ": 'frames' must be a list");
    TouchRecording recording;
    // Starting at -1 lets frame 0 come first. The order is strict, so a repeated number such as
    // 20, 20 is refused as well.
    int previous = -1;
    const json& frames = root["frames"];
    for (size_t i = 0; i < frames.size(); ++i) {
        const json& f = frames[i];
        const std::string where = "frames[" + std::to_string(i) + "]";
        if (!f.is_object()) return Refuse(error, name + ": " + where + " must be an object");
        Frame frame;
        // The upper bound keeps frame + 1 within int.
        if (!r.Integer(f, "frame", where + ".", 0, INT32_MAX - 1, frame.frame)) return Refuse(error, r.Error());
        if (frame.frame <= previous) return Refuse(error, name + ": " + where + ".frame: frames must come in rising order");
        previous = frame.frame;
        if (!f.contains("touches") || !f["touches"].is_array())
            return Refuse(error, name + ": " + where + ".touches must be a list");
        const json& touches = f["touches"];
        for (size_t k = 0; k < touches.size(); ++k) {
            const json& t = touches[k];
            const std::string at = where + ".touches[" + std::to_string(k) + "].";
            // Presence is tested before any access, because the const operator[] of the JSON
            // library must not be given a key that is missing.
            if (!t.is_object() || !t.contains("finger") || !t.contains("phase") || !t.contains("x") ||
                !t.contains("y") || !t.contains("dx") || !t.contains("dy"))
                return Refuse(error, name + ": " + at + " a touch needs finger, phase, x, y, dx and dy");
            RecordedTouch touch;
            if (!t["phase"].is_string()) return Refuse(error, name + ": " + at + "phase must be a phase name");
            std::optional<TouchPhase> phase = PhaseNamed(t["phase"].get<std::string>());
            if (!phase) return Refuse(error, name + ": " + at + "phase: unknown phase '" + t["phase"].get<std::string>() + "'");
            touch.phase = *phase;
            // The chain stops at the first failing field, and the reader holds the reason for that
            // one.
            if (!r.Integer(t, "finger", at, 0, kMaxFingerId, touch.fingerId) ||
                !r.Coordinate(t, "x", at, scale, touch.position.x) || !r.Coordinate(t, "y", at, scale, touch.position.y) ||
                !r.Coordinate(t, "dx", at, scale, touch.deltaPosition.x) ||
                !r.Coordinate(t, "dy", at, scale, touch.deltaPosition.y))
                return Refuse(error, r.Error());
            if (old) {
                // The screen's pixels were floats when recorded; read them back as such.
                touch.position = screen.FromScreen({static_cast<float>(touch.position.x), static_cast<float>(touch.position.y)});
                touch.deltaPosition = screen.DeltaFromScreen(
                    {static_cast<float>(touch.deltaPosition.x), static_cast<float>(touch.deltaPosition.y)});
            }
            frame.touches.push_back(touch);
        }
        // A frame whose touch list is empty is accepted and kept.
        recording.frames.push_back(std::move(frame));
    }
    return recording;
}

}  // namespace Orvel
