/*
 * Shows a button while the train stands at a place, and on a click brings stray figures back into
 * view. OnUpdate decides each frame whether the button is shown, from the train switch, the
 * destination manager and the intro state. Perform starts BringBackRoutine, which first gathers
 * the figures to move, then shuffles the spots, and last places the figures one by one with a
 * frame's wait for each. Since figures can vanish during those waits, they are held as Refs and
 * checked again.
 */
#include "game/travel/PlusButton.h"

#include <algorithm>
#include <utility>

#include "core/audio/AudioPlayer.h"
#include "core/characters/Character.h"
#include "core/characters/CharacterContainer.h"
#include "core/characters/CharacterManager.h"
#include "core/characters/Seats.h"
#include "core/foundation/IntroState.h"
#include "core/foundation/SystemManager.h"
#include "core/input/InputManager.h"
#include "game/travel/DestinationManager.h"
#include "game/travel/PlusForceMove.h"
#include "game/travel/TrainSwitch.h"
#include "platform/camera/Camera.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Orvel::Game {

void PlusButton::OnFirstFrame() { destinations_ = Core::SystemManager::Get<DestinationManager>(); }

void PlusButton::OnEnable() {
    // Hidden first, ahead of the early returns below, so the button stays off until OnUpdate finds
    // the place ready.
    SetShown(false);
    // The world point under the button. (Sending the button's position to the world and straight
    // back to the viewport would leave this transform at a viewport point.)
    Button* b = button.Get();
    Camera* camera = Camera::Main();
    if (!b || !camera) return;
    const RectTransform* rect = b->GetObject().GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return;
    const UiRect r = rect->CanvasRect();
    const Vec2 screen = canvas->CanvasToScreen({r.x + r.width / 2, r.y + r.height / 2});
    const Vec2 pixels = canvas->PixelSize();
    if (pixels.x <= 0 || pixels.y <= 0) return;
    // Dividing by the canvas size in pixels turns the button's centre into viewport units: pixel
    // 960 of 1920 becomes 0.5.
    const Vec3 world = camera->ViewportToWorldPoint({screen.x / pixels.x, screen.y / pixels.y, 0});
    GetTransform().SetPosition({world.x, world.y, 0});
}

bool PlusButton::IsShown() const {
    const Button* b = button.Get();
    return b && b->GetObject().ActiveSelf();
}

void PlusButton::SetShown(bool shown) {
    if (Button* b = button.Get()) b->GetObject().SetActive(shown);
}

void PlusButton::OnUpdate() {
    if (TrainSwitch::hasPulled()) {
        if (IsShown()) SetShown(false);
        return;
    }
    const DestinationManager* d = destinations_.Get();
    const bool atPlace = d && d->isAtDestination();
    // atPlace comes first because it also proves d is not null before the destination is asked
    // for.
    const bool show = atPlace && Core::IntroState::IsDone() && d->GetCurrentDestination() != nullptr;
    if (show != IsShown()) SetShown(show);
}

void PlusButton::Perform() {
    if (Core::InputManager::GetIsLocked()) return;
    // A new click replaces a run still in progress, so two runs never move figures at the same
    // time.
    StopRoutine(bringBack_);
    bringBack_ = StartRoutine(BringBackRoutine());
}

Routine PlusButton::BringBackRoutine() {
    co_await Seconds(0.25f);
    Camera* camera = Camera::Main();
    std::vector<Ref<Core::Character>> moving;
    Core::CharacterManager::GetAllCharacters([&](Core::Character* c) {
        if (!c) return;
        // Tested before the collider and the view, so a marked figure is taken even with its
        // collider off or while in plain sight.
        if (c->GetObject().GetComponent<PlusForceMove>()) {
            moving.emplace_back(c);
            return;
        }
        const Collider* collider = c->GetCollider();
        if (!collider || !collider->Enabled()) return;
        // A switched-off figure counts as out of view wherever it is; for the others only the
        // horizontal position decides. A viewport x of 1.2 is past the right edge and is taken,
        // while 0.5 stays, even above or below the screen.
        bool outOfView = !c->GetObject().ActiveInHierarchy();
        if (!outOfView && camera) {
            const float x = camera->WorldToViewportPoint(c->GetTransform().Position()).x;
            outOfView = x < 0 || x > 1;
        }
        if (outOfView) moving.emplace_back(c);
    });
    // The spots in a random order. More figures than spots share them, one after another round;
    // taking one spot per figure would read past the end.
    std::vector<std::pair<float, Vec2>> keyed;
    for (const Ref<Transform>& n : nodes)
        if (const Transform* node = n.Get()) keyed.emplace_back(Random::Value(), node->Position().xy());
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (keyed.empty()) co_return;
    bool movedAny = false;
    for (size_t i = 0; i < moving.size(); ++i) {
        Core::Character* c = moving[i].Get();
        if (!c) continue;
        // With 3 spots and 5 figures the indices run 0, 1, 2, 0, 1.
        const Vec2 spot = keyed[i % keyed.size()].second;
        // The parent and the free state are read before FreeOurself, as they describe where the
        // figure was held. The seats are looked up on the grandparent afterwards, so that they
        // count their taken places again without it.
        Ref<Transform> heldBy(c->GetTransform().Parent());
        const bool wasFree = c->IsFree();
        c->FreeOurself(true, true);
        if (!wasFree)
            if (Transform* parent = heldBy.Get())
                if (Transform* grand = parent->Parent())
                    if (auto* seats = grand->Owner().GetComponent<Core::Seats>()) seats->RefreshTakenSeats();
        c->GetTransform().SetLocalPosition({0, 0, 0});
        Transform* home = c->GetTransform().Parent();
        auto* container = home ? home->Owner().GetComponent<Core::CharacterContainer>() : nullptr;
        c->SnapToGround(false, spot);
        if (container && container->teleport()) container->teleport()->PerformShow(std::nullopt);
        movedAny = true;
        co_await NextFrame{};
        // The figure may have been destroyed during the frame's wait, so the Ref is tested before
        // c is used again.
        if (!moving[i]) continue;
        // Snapped a second time now that a frame has passed, to the same spot, before z is set to
        // 0 within its parent.
        c->SnapToGround(false, spot);
        Vec3 local = c->GetTransform().LocalPosition();
        local.z = 0;
        c->GetTransform().SetLocalPosition(local);
    }
    // One sound for the whole group, after the last figure is placed; none when nobody had to
    // move.
    if (movedAny) Core::AudioPlayer::Play(Core::EAudio::Teleport);
}

ORVEL_REGISTER_COMPONENT(PlusButton) {
    type.Field("button", &PlusButton::button).Field("nodes", &PlusButton::nodes).Operation("Perform", &PlusButton::Perform);
}

ORVEL_REGISTER_COMPONENT(PlusForceMove) {}

}  // namespace Orvel::Game
