#pragma once
#include <cstdint>
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/scene/Ref.h"

namespace Orvel {

class Component;
class RoutineScheduler;
void SetCurrentRoutineScheduler(RoutineScheduler* scheduler);

// Runs the routines of one world. Routines resume in two passes of the frame: the main pass
// after the frame updates, and the end-of-frame pass after drawing.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    // Ends a routine; a no-op for an ended or empty handle. Safe from inside the routine itself.
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    int RunningCount() const { return running_; }

    void ResumeMainPass(uint64_t frame, double time);
    void ResumeEndOfFramePass(uint64_t frame);

    static RoutineScheduler* Current();
    void LinkParent(RoutineHandle child, uint32_t parentIndex);
    // Frame and time the waits begun now are measured from.
    uint64_t frame = 0;
    double time = 0;

private:
    struct Record {
        Routine::Handle coroutine;
        Ref<Component> owner;  // a routine whose owner is gone never resumes
        uint32_t generation = 0;
        bool executing = false;
        bool ended = true;
        RoutineHandle waitingParent;
        bool parentReady = false;  // a routine this one awaited has ended
    };

    bool IsDue(Record& r, bool endOfFramePass, uint64_t frame, double time) const;
    void Resume(uint32_t index);
    void End(uint32_t index);
    void DestroyCoroutine(Record& r);
    void ResumeReadyParents();
    void Compact();

    std::vector<Record> records_;
    std::vector<uint32_t> freeList_;
    std::vector<uint32_t> order_;  // record indices in start order
    std::vector<uint32_t> readyParents_;
    int running_ = 0;
    int passDepth_ = 0;
    bool needsCompact_ = false;
};

}  // namespace Orvel
