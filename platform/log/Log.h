#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Receives every log line. Sinks are called in the order they were added.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);

    template <class... Args>
    static void Debug(const Args&... args) { Emit(LogLevel::Debug, args...); }
    template <class... Args>
    static void Info(const Args&... args) { Emit(LogLevel::Info, args...); }
    template <class... Args>
    static void Warning(const Args&... args) { Emit(LogLevel::Warning, args...); }
    template <class... Args>
    static void Error(const Args&... args) { Emit(LogLevel::Error, args...); }

    static void AddSink(ILogSink* sink);
    static void RemoveSink(ILogSink* sink);
    // The console sink writes warnings and errors to stderr and the rest to stdout.
    static void SetConsoleLevel(LogLevel minimum);
    static void SetConsoleEnabled(bool enabled);

private:
    template <class... Args>
    static void Emit(LogLevel level, const Args&... args) {
        if constexpr (sizeof...(Args) == 1 && (std::is_convertible_v<Args, std::string_view> && ...)) {
            Write(level, std::string_view(args...));
        } else {
            std::ostringstream out;
            (out << ... << args);
            Write(level, out.str());
        }
    }
};

// Records every line written while it lives; tests assert on the fixed texts.
class LogCapture : public ILogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    // Lines of this level that contain the given text.
    int Count(LogLevel level, std::string_view contains = {}) const;
    bool Contains(LogLevel level, std::string_view contains) const { return Count(level, contains) > 0; }
    int Count(std::string_view contains) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
};

}  // namespace Orvel
