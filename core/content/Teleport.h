#pragma once
#include <functional>
#include <optional>

#include "platform/math/Vec3.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvel::Core {

// A puff of smoke that hides an object and shows it again, possibly somewhere else: arriving
// figures, a figure called to the train, a child under the shower. Lives on its own object, so
// hiding the target does not stop it.
class Teleport : public Component {
public:
    static constexpr float kShowDuration = 0.1f;

    Ref<SceneObject> target;
    Ref<Transform> emitSource;
    Ref<ParticleSystem> particles;
    int emitCount = 10;
    float hiddenDuration = 0.1f;

    // Shows the target after a short delay, hiding it first unless onlyShow.
    void Perform(bool onlyShow = true);
    // At the given position (or where the target is), after the delay; onDone once shown.
    void Perform(std::optional<Vec3> position, float delay, bool onlyShow, std::function<void()> onDone);
    // Hides the target with a puff; answers how long it stays hidden.
    float PerformHide();
    // Shows the target (moved to the position, if given) after a puff; answers how long that takes.
    float PerformShow(std::optional<Vec3> position = std::nullopt);

    // For data: shows the target where it is.
    void ShowHere() { PerformShow(std::nullopt); }
    // For data: the full run to the puff's source point (the target keeps its depth).
    void PerformAtSource(bool onlyShow);


private:
    void Puff();
    Routine FullRoutine(std::optional<Vec3> position, float delay, bool onlyShow, std::function<void()> onDone);
    Routine HideRoutine();
    Routine ShowRoutine(std::optional<Vec3> position);

};

}  // namespace Orvel::Core
