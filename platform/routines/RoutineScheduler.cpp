/*
 * Keeps coroutines in reusable records and resumes each one when the wait stored in its promise is
 * due. Start runs a body up to its first wait, BeginWait fills in that wait, and the two passes
 * test it with IsDue and continue the body through Resume. End marks a record ended and queues a
 * parent waiting for it; the coroutine frame goes once its body is off the stack, and Compact
 * later frees the index. Waits are measured against the current scheduler, so that has to be the
 * one running the routine.
 */
#include "platform/routines/RoutineScheduler.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {
namespace {
RoutineScheduler* g_current = nullptr;
uint32_t g_executing = UINT32_MAX;  // record index of the routine whose body runs now
bool g_inEndOfFramePass = false;
}  // namespace

void SetCurrentRoutineScheduler(RoutineScheduler* scheduler) { g_current = scheduler; }
RoutineScheduler* RoutineScheduler::Current() { return g_current; }

bool RoutineHandle::IsRunning() const {
    RoutineScheduler* s = RoutineScheduler::Current();
    return s && s->IsRunning(*this);
}

namespace detail {
void LinkWaitingParent(RoutineScheduler& scheduler, RoutineHandle child, uint32_t parentIndex);

void BeginWait(WaitState& wait, WaitKind kind, double seconds, const std::function<bool()>* condition,
               RoutineHandle child) {
    RoutineScheduler* s = RoutineScheduler::Current();
    wait.kind = kind;
    wait.frame = s ? s->frame : 0;
    wait.untilTime = (s ? s->time : 0) + seconds;
    wait.condition = condition;
    wait.child = child;
    // A routine that waits for the end of frame inside that pass waits for the next frame's.
    if (kind == WaitKind::EndOfFrame && g_inEndOfFramePass) wait.frame += 1;
    // The link lets End wake the running routine in the same pass in which the child ends.
    if (kind == WaitKind::Routine && s && g_executing != UINT32_MAX) LinkWaitingParent(*s, child, g_executing);
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    for (Record& r : records_) {
        if (r.coroutine) r.coroutine.destroy();
        r.coroutine = {};
    }
    if (g_current == this) g_current = nullptr;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle coroutine = routine.Release();
    if (!coroutine) return {};
    uint32_t index;
    if (!freeList_.empty()) {
        index = freeList_.back();
        freeList_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[index];
    // The new generation makes handles to the record's earlier routine stop matching. After
    // UINT32_MAX the sum wraps to 0 and becomes 1, so 0 is never given out.
    r.generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
    r.coroutine = coroutine;
    r.owner = Ref<Component>(&owner);
    r.executing = false;
    r.ended = false;
    r.waitingParent = {};
    r.parentReady = false;
    order_.push_back(index);
    ++running_;
    ++owner.routineCount_;
    // Built before Resume, because the body may start routines that grow records_ and leave r
    // dangling. If the body ends during this call, the returned handle already reads as not
    // running.
    RoutineHandle handle{index, r.generation};
    Resume(index);
    return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle.IsValid() || handle.index >= records_.size()) return false;
    const Record& r = records_[handle.index];
    return r.generation == handle.generation && !r.ended;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    End(handle.index);
}

void RoutineScheduler::StopAllOwnedBy(const Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (size_t i = 0; i < order_.size(); ++i) {
        uint32_t index = order_[i];
        if (!records_[index].ended && records_[index].owner == &owner) End(index);
    }
}

void detail::LinkWaitingParent(RoutineScheduler& scheduler, RoutineHandle child, uint32_t parentIndex) {
    scheduler.LinkParent(child, parentIndex);
}

// A child remembers one parent, the last to link. An earlier one still resumes, since IsDue also
// checks whether the child runs.
void RoutineScheduler::LinkParent(RoutineHandle child, uint32_t parentIndex) {
    if (!IsRunning(child)) return;
    records_[child.index].waitingParent = {parentIndex, records_[parentIndex].generation};
}

// A second call does nothing, so the counts drop once per routine.
void RoutineScheduler::End(uint32_t index) {
    Record& r = records_[index];
    if (r.ended) return;
    r.ended = true;
    --running_;
    if (Component* owner = r.owner.Get()) --owner->routineCount_;
    r.owner = {};
    needsCompact_ = true;
    // IsRunning compares generations, so a parent that has ended is not woken, even if its record
    // now serves another routine.
    if (IsRunning(r.waitingParent)) {
        Record& parent = records_[r.waitingParent.index];
        if (parent.coroutine.promise().wait.kind == WaitKind::Routine) {
            parent.parentReady = true;
            readyParents_.push_back(r.waitingParent.index);
        }
    }
    r.waitingParent = {};
    // A body that stops itself is still on the stack here; Resume destroys its frame after it
    // returns.
    if (!r.executing) DestroyCoroutine(r);
}

void RoutineScheduler::DestroyCoroutine(Record& r) {
    if (r.coroutine) r.coroutine.destroy();
    r.coroutine = {};
}

void RoutineScheduler::Resume(uint32_t index) {
    if (!records_[index].owner) {
        End(index);
        return;
    }
    // The handle is copied because the body may grow records_ and move the records.
    Routine::Handle coroutine = records_[index].coroutine;
    records_[index].executing = true;
    records_[index].coroutine.promise().wait.kind = WaitKind::None;
    // The body can start another routine, which resumes inside this call, so the outer index is
    // put back afterwards.
    uint32_t previous = g_executing;
    g_executing = index;
    coroutine.resume();
    g_executing = previous;

    // The body may have started routines, so look the record up again.
    Record& r = records_[index];
    r.executing = false;
    if (auto error = coroutine.promise().error) {
        coroutine.promise().error = nullptr;
        std::string where = r.owner ? r.owner->TypeName() + " on '" + r.owner->GetObject().Name() + "'" : "an ended owner";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error("Exception in routine of ", where, ": ", e.what());
        } catch (...) {
            Log::Error("Exception in routine of ", where);
        }
        End(index);
    } else if (coroutine.done()) {
        End(index);
    }
    // This is for a routine stopped from inside its own body, whose frame End left in place. After
    // the End calls above the handle is already empty and nothing happens.
    if (r.ended) DestroyCoroutine(r);
}

// The frame test keeps timed and conditional waits from ending in the frame they began: a
// zero-second wait begun in frame 10 is due in frame 11 at the earliest. A wait for a routine has
// no such test, so its parent can go on in the same frame.
bool RoutineScheduler::IsDue(Record& r, bool endOfFramePass, uint64_t frameNow, double timeNow) const {
    const WaitState& w = r.coroutine.promise().wait;
    if (endOfFramePass) return w.kind == WaitKind::EndOfFrame && w.frame <= frameNow;
    switch (w.kind) {
        case WaitKind::NextFrame: return frameNow > w.frame;
        case WaitKind::Seconds: return frameNow > w.frame && timeNow >= w.untilTime;
        case WaitKind::Until: return frameNow > w.frame && (*w.condition)();
        case WaitKind::While: return frameNow > w.frame && !(*w.condition)();
        case WaitKind::Routine: return r.parentReady || !IsRunning(w.child);
        default: return false;
    }
}

void RoutineScheduler::ResumeReadyParents() {
    // A parent resumes in the same pass in which the routine it waited for ends.
    while (!readyParents_.empty()) {
        uint32_t index = readyParents_.back();
        readyParents_.pop_back();
        Record& r = records_[index];
        // An entry can be stale, for instance when the main pass has already resumed the parent
        // and cleared parentReady.
        if (r.ended || r.executing || !r.parentReady) continue;
        r.parentReady = false;
        // If this parent ends too, End queues its own parent and the loop goes on up the chain.
        Resume(index);
    }
}

void RoutineScheduler::ResumeMainPass(uint64_t frameNow, double timeNow) {
    frame = frameNow;
    time = timeNow;
    // Compact does nothing while the depth is above zero, so the positions this loop walks by stay
    // put.
    ++passDepth_;
    // Routines started during the pass have already run up to their first wait.
    size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = order_[i];
        Record& r = records_[index];
        if (r.ended || r.executing) continue;
        bool due = false;
        try {
            due = IsDue(r, false, frameNow, timeNow);
        } catch (const std::exception& e) {
            Log::Error("Exception in routine wait condition: ", e.what());
            End(index);
            continue;
        }
        if (due) {
            // Looked up again, since a wait condition may have started routines and moved the
            // records.
            records_[index].parentReady = false;
            Resume(index);
        }
        ResumeReadyParents();
    }
    // The continue paths skip the drain in the loop, so parents queued by a failed condition may
    // still be left.
    ResumeReadyParents();
    --passDepth_;
    Compact();
}

void RoutineScheduler::ResumeEndOfFramePass(uint64_t frameNow) {
    frame = frameNow;
    ++passDepth_;
    // While this is set, BeginWait moves a new end-of-frame wait to the next frame, so a routine
    // that loops on it runs once per frame.
    g_inEndOfFramePass = true;
    size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = order_[i];
        Record& r = records_[index];
        if (r.ended || r.executing) continue;
        if (IsDue(r, true, frameNow, time)) Resume(index);
        ResumeReadyParents();
    }
    ResumeReadyParents();
    g_inEndOfFramePass = false;
    --passDepth_;
    Compact();
}

// An index joins freeList_ only as it leaves order_, so a reused record is not listed twice.
// remove_if keeps the rest in start order. An ended record whose body still runs stays, because
// Resume will read it again.
void RoutineScheduler::Compact() {
    if (!needsCompact_ || passDepth_ > 0) return;
    needsCompact_ = false;
    auto keep = std::remove_if(order_.begin(), order_.end(), [&](uint32_t index) {
        Record& r = records_[index];
        if (!r.ended || r.executing) return false;
        freeList_.push_back(index);
        return true;
    });
    order_.erase(keep, order_.end());
}

}  // namespace Orvel
