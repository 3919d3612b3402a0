/*
 * Provides a component that writes down its lifecycle calls, so tests can compare their order as
 * plain strings. AddRecorderOf puts journal and tag into static fields, adds the component, which
 * copies them while it is constructed, and then clears them. The journal must outlive the
 * recorders, as disabling and destroying write to it too.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/world/World.h"

namespace Orvel::Testing {

// Writes "<tag>.<call>" into a shared journal for every call it receives.
class CallRecorder : public Component {
public:
    // Creation and enabling happen inside AddComponent, so the journal is handed over before.
    static inline std::vector<std::string>* nextJournal = nullptr;
    static inline std::string nextTag;

    // Copied at construction, so a recorder keeps its journal and tag after the static fields are
    // cleared.
    std::vector<std::string>* journal = nextJournal;
    std::string tag = nextTag;

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

protected:
    void Note(const char* call) {
        // A recorder added without the helpers below has no journal and stays silent.
        if (journal) journal->push_back(tag + "." + call);
    }
};

// R must derive from CallRecorder; a test can pass a subclass with, say, its own execution order.
template <typename R>
R& AddRecorderOf(SceneObject& object, std::vector<std::string>& journal, std::string tag) {
    CallRecorder::nextJournal = &journal;
    CallRecorder::nextTag = std::move(tag);
    auto& r = object.AddComponent<R>();
    // Cleared so that a recorder added directly later does not write into this journal.
    CallRecorder::nextJournal = nullptr;
    CallRecorder::nextTag.clear();
    return r;
}

inline CallRecorder& AddRecorder(SceneObject& object, std::vector<std::string>& journal, std::string tag) {
    return AddRecorderOf<CallRecorder>(object, journal, std::move(tag));
}

}  // namespace Orvel::Testing
