#pragma once
// Advances the world's enabled particle systems once a frame at the Animate stage.
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/world/World.h"

namespace Orvel {

class ParticleSystem;

class ParticleSimulation : public WorldModule {
public:
    explicit ParticleSimulation(World& world);
    ~ParticleSimulation() override;

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    int Count() const { return static_cast<int>(systems_.size()); }

private:
    void Advance(float dt);

    World& world_;
    World::HookId hook_ = 0;
    std::vector<Ref<ParticleSystem>> systems_;
    std::vector<Ref<ParticleSystem>> snapshot_;
};

}  // namespace Orvel
