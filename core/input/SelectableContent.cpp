/*
 * Turns the input manager's per-frame touch state into selection, drag steps and deselection. The
 * late update is a small state machine over isSelected_: unselected, it waits for a touch-down;
 * selected, it checks for a lost main hit, then a release, then movement. Select and Deselect can
 * also be called from outside, and both tell the virtual hook first, then onSelectChange, then the
 * callbacks kept by priority.
 */
#include "core/input/SelectableContent.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/input/InputManager.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/data/ComponentRegistry.h"
#include "core/foundation/CallbackListField.h"

namespace Orvel::Core {

void SelectableContent::OnCreate() {
    collider_.Reset(GetObject().GetComponent<Collider>());
    if (!collider_)
        Log::Error("SelectableObject must have a Collider2D component! Name: ", GetObject().Name(), " ",
                   GetTransform().Root().Owner().Name());
}

// Being switched off ends the selection without OnTouchLeave, but onSelectChange and the select
// callbacks still hear of it.
void SelectableContent::OnDisable() {
    if (isSelected_) Deselect(false);
}

void SelectableContent::OnLateUpdate() {
    // Without a collider it cannot be touched (logged at creation).
    if (!collider_) return;
    SceneObject* self = &GetObject();
    if (!isSelected_) {
        if (InputManager::TouchDown(self) && PreSelectCheck()) {
            // Stored before selecting, so the first drag step counts from the touch-down and not
            // from an older touch.
            lastWorldPosition_ = InputManager::GetWorldPosition();
            Select(true);
        }
        return;
    }
    if (!InputManager::IsObjectMainHit(self)) {
        // With ignoreExitDeselect the release must be checked here too, or letting go over another
        // object would leave this one selected. No position is stored meanwhile, so if the touch
        // comes back, the first step covers the whole distance.
        if (!ignoreExitDeselect || InputManager::TouchUp()) Deselect(true);
        return;
    }
    if (InputManager::TouchUp()) {
        Deselect(true);
        return;
    }
    if (InputManager::TouchDown() || InputManager::TouchHold()) {
        const Vec3 position = InputManager::GetWorldPosition();
        if (position.x != lastWorldPosition_.x || position.y != lastWorldPosition_.y) {
            const Vec2 delta{position.x - lastWorldPosition_.x, position.y - lastWorldPosition_.y};
            lastWorldPosition_ = position;
            OnTouchDrag(delta);
        } else {
            OnTouchStill();
        }
    }
}

void SelectableContent::Select(bool triggerCallback, bool force) {
    if (isSelected_ && !force) return;
    // Set before anyone is told, so a listener that calls Select again without force returns at
    // once instead of recursing.
    isSelected_ = true;
    if (triggerCallback) OnTouch();
    onSelectChange.Invoke(true);
    RunSelectCallbacks(true);
}

void SelectableContent::Deselect(bool triggerLeave) {
    if (!isSelected_) return;
    isSelected_ = false;
    if (triggerLeave) OnTouchLeave(InputManager::IsObjectMainSelect(&GetObject()));
    onSelectChange.Invoke(false);
    // A callback answering true does not undo the deselection; it only keeps later callbacks from
    // running, and the hook learns which priority did it.
    if (const std::optional<int> heldBackBy = RunSelectCallbacks(false)) OnDeselectHeldBack(*heldBackBy);
}

void SelectableContent::RegisterOnSelectCallback(SelectCallback callback, int priority) {
    // Finds the first entry not below the priority, which is both the insertion point and the only
    // place a duplicate can be: with 10 and 30 registered, 20 goes in before 30, while a second 30
    // lands on the old one and throws.
    auto it = std::lower_bound(selectCallbacks_.begin(), selectCallbacks_.end(), priority,
                               [](const auto& entry, int p) { return entry.first < p; });
    if (it != selectCallbacks_.end() && it->first == priority)
        throw std::invalid_argument("A select callback with priority " + std::to_string(priority) +
                                    " is already registered on '" + GetObject().Name() + "'");
    selectCallbacks_.insert(it, {priority, std::make_shared<SelectCallback>(std::move(callback))});
}

void SelectableContent::UnregisterOnSelectCallback(int priority) {
    std::erase_if(selectCallbacks_, [&](const auto& entry) { return entry.first == priority; });
}

std::optional<int> SelectableContent::RunSelectCallbacks(bool isSelected) {
    // By priority, not by index: a callback may register or remove others while the run goes on,
    // and each step looks up the next priority after the one that ran, so none is skipped or run twice.
    auto next = selectCallbacks_.begin();
    while (next != selectCallbacks_.end()) {
        const int priority = next->first;
        // Copied out because the call may change the vector and invalidate the iterator. If
        // callback 1 of 1, 2, 3 removes 2, the search for the next priority above 1 finds 3. An
        // empty callback counts as answering false.
        const std::shared_ptr<SelectCallback> callback = next->second;
        if (*callback && (*callback)(isSelected)) return priority;
        next = std::upper_bound(selectCallbacks_.begin(), selectCallbacks_.end(), priority,
                                [](int p, const auto& entry) { return p < entry.first; });
    }
    return std::nullopt;
}

void SelectableContent::SetIsSelectable(bool isSelectable) {
    if (Collider* c = collider_.Get()) c->SetEnabled(isSelectable);
    SetEnabled(isSelectable);
}

ORVEL_REGISTER_COMPONENT(SelectableContent) {
    type.Field("ignoreExitDeselect", &SelectableContent::ignoreExitDeselect)
        .Field("onSelectChange", &SelectableContent::onSelectChange)
        .Operation("SetIsSelectable", &SelectableContent::SetIsSelectable)
        .Operation("Deselect", &SelectableContent::Deselect);
}

}  // namespace Orvel::Core
