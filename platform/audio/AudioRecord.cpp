/*
 * Answers questions about the recorded events and notes by walking the vectors: forwards to count
 * or list, backwards to find the latest. An empty clip or note name matches everything of the
 * kind. Answers cover only what is still held, so a count can fall: with 8192 events held, the
 * next Add first drops the oldest 4096.
 */
#include "platform/audio/AudioRecord.h"

namespace Orvel {

const char* AudioEventKindName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play: return "play";
        case AudioEventKind::Stop: return "stop";
        case AudioEventKind::Pause: return "pause";
        case AudioEventKind::Resume: return "resume";
        case AudioEventKind::LoopOn: return "loop-on";
        case AudioEventKind::LoopOff: return "loop-off";
        case AudioEventKind::End: return "end";
    }
    // Reached only by a value outside the enum.
    return "?";
}

const char* SoundEventNoteKindName(SoundEventNoteKind kind) {
    switch (kind) {
        case SoundEventNoteKind::Start: return "start";
        case SoundEventNoteKind::Stop: return "stop";
        case SoundEventNoteKind::Parameter: return "parameter";
        case SoundEventNoteKind::Bus: return "bus";
    }
    return "?";
}

int AudioRecord::CountNotes(SoundEventNoteKind kind, std::string_view name) const {
    int n = 0;
    for (const auto& note : notes_)
        if (note.kind == kind && (name.empty() || note.name == name)) ++n;
    return n;
}

// Points into the vector, so use it before the next AddNote or Clear, either of which may
// invalidate it.
const SoundEventNote* AudioRecord::LastNote(SoundEventNoteKind kind, std::string_view name) const {
    for (auto it = notes_.rbegin(); it != notes_.rend(); ++it)
        if (it->kind == kind && (name.empty() || it->name == name)) return &*it;
    return nullptr;
}

int AudioRecord::Count(AudioEventKind kind, std::string_view clip) const {
    int n = 0;
    for (const auto& e : events_)
        if (e.kind == kind && (clip.empty() || e.clip == clip)) ++n;
    return n;
}

// A clip played twice is listed twice, and a play without a clip gives an empty string.
std::vector<std::string> AudioRecord::PlayedClips() const {
    std::vector<std::string> clips;
    for (const auto& e : events_)
        if (e.kind == AudioEventKind::Play) clips.push_back(e.clip);
    return clips;
}

const AudioEvent* AudioRecord::Last(AudioEventKind kind) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->kind == kind) return &*it;
    return nullptr;
}

}  // namespace Orvel
