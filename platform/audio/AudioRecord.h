#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

enum class AudioEventKind { Play, Stop, Pause, Resume, LoopOn, LoopOff, End };

const char* AudioEventKindName(AudioEventKind kind);

struct AudioEvent {
    AudioEventKind kind;
    std::string clip;    // the clip's name; empty when the voice had none
    std::string source;  // the label of the voice: the object the source is on
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    double time = 0;     // seconds of mixer time since the backend was made
};

// Every play, stop, pause, resume, loop change and natural end, in order, for tests that ask
// which sounds played. A long run keeps the latest events only: once kMaxEvents are held the
// older half is dropped, so the record stops growing.
class AudioRecord {
public:
    static constexpr size_t kMaxEvents = 8192;

    void Add(AudioEvent event) {
        if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
        events_.push_back(std::move(event));
    }
    const std::vector<AudioEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

    int Count(AudioEventKind kind, std::string_view clip = {}) const;
    int Plays(std::string_view clip = {}) const { return Count(AudioEventKind::Play, clip); }
    // Clip names of the plays, in order.
    std::vector<std::string> PlayedClips() const;
    const AudioEvent* Last(AudioEventKind kind) const;

private:
    std::vector<AudioEvent> events_;
};

}  // namespace Orvel
