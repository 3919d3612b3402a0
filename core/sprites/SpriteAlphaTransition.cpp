/*
 * Kills the tween running on a renderer and starts a new one towards its present colour with only
 * the alpha replaced.
 */
#include "core/sprites/SpriteAlphaTransition.h"

#include <algorithm>
#include <cmath>

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/world/World.h"

namespace Orvel::Core {

void SpriteAlphaTransition::Perform(float, float to, float duration) {
    SpriteRenderer* target = renderer.Get();
    if (!target) return;
    // Tested before the clamp, which would let a NaN through, and before the kill, so that a
    // refused request leaves a running fade alone.
    if (!std::isfinite(to) || !std::isfinite(duration)) {
        Log::Error("SpriteAlphaTransition on '", GetObject().Name(), "': alpha ", to, " over ", duration,
                   " s is not a fade");
        return;
    }
    World* world = GetObject().GetWorld();
    if (!world) return;
    auto& tweens = world->GetModule<TweenManager>();
    tweens.KillTarget(*target);
    Color end = target->color;
    // An alpha of 1.5 ends at 1, and a duration of -2 counts as 0.
    end.a = std::clamp(to, 0.0f, 1.0f);
    tweens.Color(*target, end, std::max(duration, 0.0f)).Ease(easeType);
}

ORVEL_REGISTER_COMPONENT(SpriteAlphaTransition) {
    type.Field("renderer", &SpriteAlphaTransition::renderer).Field("easeType", &SpriteAlphaTransition::easeType);
}

}  // namespace Orvel::Core
