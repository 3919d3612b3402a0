#pragma once
// The sprite switcher the figures use: every managed resolver has a control holding a stack of
// states by priority (the default at 0, each group's at its priority) and shows the highest.
// Callers add and remove groups at any time; at the end of the frame only the controls whose
// stack changed are applied, so the outcome does not depend on the callers' order and a figure
// at rest costs nothing.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/sprites/ResolverControl.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

class SpriteSwitcher2 : public Component {
public:
    struct GroupContents {
        std::string name;  // the resolver's object
        std::string postfix;
        bool disable = false;
        bool isVisible() const { return !disable; }
    };
    struct Group {
        std::string identifier;
        int priority = 100;
        std::vector<GroupContents> contents;
    };

    // Set in the scene.
    std::string prefix;
    std::vector<Group> groupsArray;
    std::vector<Ref<SpriteRenderer>> ignoreForDefault;

    // The string hash of names and identifiers.
    static int32_t Hash(std::string_view text);

    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

    void AddControlUpdate(const std::string& identifier) { HandleControlUpdate(Hash(identifier), true); }
    void ShowGroup(const std::string& identifier) { AddControlUpdate(identifier); }
    void ShowGroupNoPreviousUpdate(const std::string& identifier) { AddControlUpdate(identifier); }
    void RemoveControlUpdate(const std::string& identifier) { HandleControlUpdate(Hash(identifier), false); }
    void AddControlUpdate(int32_t hash) { HandleControlUpdate(hash, true); }
    void RemoveControlUpdate(int32_t hash) { HandleControlUpdate(hash, false); }
    void HandleControlUpdate(int32_t hash, bool add);

    bool IsSetUp() const { return setUp_; }
    // The control of a resolver's object name; null when it has none.
    const ResolverControl* FindControl(const std::string& name) const;

private:
    Routine SetupRoutine();
    Routine UpdateRoutine();
    void Apply(ResolverControl& control);
    bool IsIgnoredForDefault(const SpriteRenderer* renderer) const;

    std::unordered_map<int32_t, ResolverControl> controls_;
    std::unordered_map<int32_t, size_t> groups_;  // identifier hash -> groupsArray
    std::vector<int32_t> changed_;                // controls to apply at the end of the frame
    bool setUp_ = false;
    RoutineHandle updateRoutine_{};
};

}  // namespace Orvel::Core
