#pragma once
// Shows another sprite while its object is touched (or when told), two frames after the request;
// each request cancels the pending one, so a quick tap ends on the start sprite. A box collider
// on the object is fitted to the sprite shown.
#include "core/input/IInputTarget.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

class SpriteSwap : public Component, public IInputTarget {
public:
    SpritePtr startSprite;  // empty: the renderer's sprite when first used
    SpritePtr sprite;
    bool forceToStart = false;

    void OnEnable() override;
    void OnTouchDown() override { Swap(false); }
    void OnTouchUp() override { Swap(true); }

    void Swap(bool toStart);

private:
    void Initialize();
    void Show(bool toStart);
    Routine ShowRoutine(bool toStart, int frames);

    bool initialized_ = false;
    Ref<SpriteRenderer> renderer_;
    Ref<BoxCollider> collider_;
};

}  // namespace Orvel::Core
