/*
 * Sends each log line first to the console, if its level passes, and then to the registered sinks
 * in order. The sinks and console settings share one process-wide state, reached through State().
 * LogCapture is a sink that registers itself on construction and unregisters on destruction, so
 * its lifetime decides which lines it records and can count.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>

namespace Orvel {
namespace {

// Sinks are held by plain pointer and not owned, so a sink must be removed before it is destroyed.
struct LogState {
    std::vector<ILogSink*> sinks;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
};

// Built on the first call, so logging during static initialisation of another source file finds a
// ready state.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // The level filters the console alone: with the default Info, a Debug line is not printed but
    // still reaches the sinks.
    if (state.consoleEnabled && level >= state.consoleLevel) {
        std::FILE* out = level >= LogLevel::Warning ? stderr : stdout;
        // A string_view need not end in a null character, so the length is passed explicitly.
        std::fprintf(out, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    // A sink may remove itself while being called; iterate over a copy of the count.
    for (size_t i = 0; i < state.sinks.size(); ++i) state.sinks[i]->Write(level, text);
}

void Log::AddSink(ILogSink* sink) { State().sinks.push_back(sink); }

void Log::RemoveSink(ILogSink* sink) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsoleLevel(LogLevel minimum) { State().consoleLevel = minimum; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

LogCapture::LogCapture() { Log::AddSink(this); }
LogCapture::~LogCapture() { Log::RemoveSink(this); }

// The text is copied because the view may point to a temporary string that dies after the call.
void LogCapture::Write(LogLevel level, std::string_view text) { entries_.push_back({level, std::string(text)}); }

int LogCapture::Count(LogLevel level, std::string_view contains) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        // An empty search text is found at position 0, so the default argument counts the level's
        // lines whatever they say.
        return e.level == level && e.text.find(contains) != std::string::npos;
    }));
}

int LogCapture::Count(std::string_view contains) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.text.find(contains) != std::string::npos; }));
}

}  // namespace Orvel
