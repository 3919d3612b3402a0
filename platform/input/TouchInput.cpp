/*
 * Keeps two lists of the frame's fingers, a full one and one without the fingers the UI has
 * claimed. A hook at the touch stage refills both from the current source, so between two reads
 * only a claim or a change of source alters them. Claims are finger ids that outlive the frame;
 * changing or releasing the source drops them with the lists, so an id claimed under one source
 * hides nothing from the next.
 */
#include "platform/input/TouchInput.h"

#include <algorithm>

#include "platform/input/ScriptedTouches.h"
#include "platform/input/SdlTouchSource.h"

namespace Orvel {

TouchInput::TouchInput(World& world) : world_(&world) {
    touches_.reserve(kCapacity * 2);
    allTouches_.reserve(kCapacity * 2);
    claimed_.reserve(kCapacity);
    // The callback holds this object's address, so the destructor has to remove the hook.
    hook_ = world.AddHook(FrameStage::Touches, 0, [this](float) { ReadFrame(); });
}

TouchInput::~TouchInput() { world_->RemoveHook(hook_); }

void TouchInput::SetSource(std::unique_ptr<ITouchSource> source) {
    source_ = std::move(source);
    touches_.clear();
    allTouches_.clear();
    claimed_.clear();
}

std::unique_ptr<ITouchSource> TouchInput::ReleaseSource() {
    touches_.clear();
    allTouches_.clear();
    claimed_.clear();
    return std::move(source_);
}

ScriptedTouches& TouchInput::UseScriptedTouches() {
    auto source = std::make_unique<ScriptedTouches>(*world_);
    // The reference is taken before the pointer is moved away; it stays valid until the source is
    // replaced or destroyed.
    ScriptedTouches& ref = *source;
    SetSource(std::move(source));
    return ref;
}

SdlTouchSource& TouchInput::UseSdlTouches() {
    auto source = std::make_unique<SdlTouchSource>(*world_);
    SdlTouchSource& ref = *source;
    SetSource(std::move(source));
    return ref;
}

Vec2 TouchInput::PointerPosition() const { return source_ ? source_->PointerPosition() : Vec2{}; }

void TouchInput::ReadFrame() {
    allTouches_.clear();
    if (source_) source_->ReadFrame(allTouches_);
    touches_.clear();
    // Filtering comes before claims expire. If claimed finger 3 has Ended here, its record is left
    // out first and the claim dropped after, so a new press of 3 is seen.
    for (const Touch& t : allTouches_)
        if (!IsClaimed(t.fingerId)) touches_.push_back(t);
    // A claim lasts until its finger is lifted; that frame's record stays out too.
    std::erase_if(claimed_, [this](int id) {
        for (const Touch& t : allTouches_)
            if (t.fingerId == id) return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        return true;  // the finger is gone without a record
    });
}

bool TouchInput::IsClaimed(int fingerId) const {
    return std::find(claimed_.begin(), claimed_.end(), fingerId) != claimed_.end();
}

void TouchInput::Claim(int fingerId) {
    bool present = false;
    for (const Touch& t : allTouches_) present = present || t.fingerId == fingerId;
    // A claim on an absent finger would hide a later press that reuses the id.
    if (!present) return;
    if (!IsClaimed(fingerId)) {
        // A claim made in the finger's last frame ends with it.
        bool lifted = false;
        for (const Touch& t : allTouches_)
            if (t.fingerId == fingerId) lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (!lifted) claimed_.push_back(fingerId);
    }
    std::erase_if(touches_, [fingerId](const Touch& t) { return t.fingerId == fingerId; });
}

}  // namespace Orvel
