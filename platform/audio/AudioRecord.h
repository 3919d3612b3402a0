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
    float pan = 0;       // -1 left .. 1 right
};

enum class SoundEventNoteKind { Start, Stop, Parameter, Bus };

const char* SoundEventNoteKindName(SoundEventNoteKind kind);

// What the sound-event layer did: an event started or stopped, a parameter given a value (with
// what the event's voice plays at after it), a bus's volume changed (each frame of a fade too).
struct SoundEventNote {
    SoundEventNoteKind kind;
    std::string event;    // the event's name; empty for a bus
    std::string emitter;  // the object the event plays on; empty for a bus
    std::string name;     // the parameter's name or the bus's path
    float value = 0;      // the parameter's value (after clamping to its range) or the bus's volume
    float volume = 1;     // the voice's volume, pitch and low-pass after the change (events only)
    float pitch = 1;
    float lowPass = 1;
    double time = 0;      // seconds of mixer time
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
    void Clear() {
        events_.clear();
        notes_.clear();
    }

    // The sound-event layer's notes, kept the same way as the events.
    void AddNote(SoundEventNote note) {
        if (notes_.size() >= kMaxEvents) notes_.erase(notes_.begin(), notes_.begin() + kMaxEvents / 2);
        notes_.push_back(std::move(note));
    }
    const std::vector<SoundEventNote>& Notes() const { return notes_; }
    // Notes of this kind, for this parameter or bus when a name is given.
    int CountNotes(SoundEventNoteKind kind, std::string_view name = {}) const;
    const SoundEventNote* LastNote(SoundEventNoteKind kind, std::string_view name = {}) const;

    int Count(AudioEventKind kind, std::string_view clip = {}) const;
    int Plays(std::string_view clip = {}) const { return Count(AudioEventKind::Play, clip); }
    // Clip names of the plays, in order.
    std::vector<std::string> PlayedClips() const;
    const AudioEvent* Last(AudioEventKind kind) const;

private:
    std::vector<AudioEvent> events_;
    std::vector<SoundEventNote> notes_;
};

}  // namespace Orvel
