#pragma once
// Evaluates the world's enabled animators once a frame at the Animate stage, before the tweens.
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/world/World.h"

namespace Orvel {

class Animator;

class AnimationSystem : public WorldModule {
public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    int Count() const { return static_cast<int>(animators_.size()); }

private:
    void Evaluate(float dt);

    World& world_;
    World::HookId hook_ = 0;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animator>> snapshot_;
};

}  // namespace Orvel
