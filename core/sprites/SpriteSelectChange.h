#pragma once
// Raises a touched object to a front sorting layer and order while the finger is down, and puts
// it back on release: its sorting groups when it has any, else its renderers.
#include <string>
#include <vector>

#include "core/input/IInputTarget.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

class SpriteSelectChange : public Component, public IInputTarget {
public:
    bool autoFillGroups = false;  // the sorting group on the own object
    std::vector<Ref<SortingGroup>> groups;
    std::vector<Ref<SpriteRenderer>> renderers;  // empty: the own renderer (without groups)
    std::string layer;                           // empty: "Default"
    int order = 1;

    void OnCreate() override;
    void OnTouchDown() override { Raise(); }
    void OnTouchUp() override { Restore(); }

    void Raise();
    void Restore();

    // The first member's place when created.
    const std::string& StartLayer() const { return startLayer_; }
    int StartOrder() const { return startOrder_; }

private:
    struct Place {
        std::string layer;
        int order = 0;
    };
    template <class F>
    void ForEachMember(F&& f);

    std::string startLayer_;
    int startOrder_ = 0;
    std::vector<Place> startPlaces_;  // each member's own
};

}  // namespace Orvel::Core
