#include "platform/input/TouchInput.h"

#include "platform/input/ScriptedTouches.h"
#include "platform/input/SdlTouchSource.h"

namespace Orvel {

TouchInput::TouchInput(World& world) : world_(&world) {
    touches_.reserve(kCapacity * 2);
    hook_ = world.AddHook(FrameStage::Touches, 0, [this](float) { ReadFrame(); });
}

TouchInput::~TouchInput() { world_->RemoveHook(hook_); }

void TouchInput::SetSource(std::unique_ptr<ITouchSource> source) {
    source_ = std::move(source);
    touches_.clear();
}

std::unique_ptr<ITouchSource> TouchInput::ReleaseSource() {
    touches_.clear();
    return std::move(source_);
}

ScriptedTouches& TouchInput::UseScriptedTouches() {
    auto source = std::make_unique<ScriptedTouches>(*world_);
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
    touches_.clear();
    if (source_) source_->ReadFrame(touches_);
}

}  // namespace Orvel
