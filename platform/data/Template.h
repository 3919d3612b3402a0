#pragma once
#include <memory>
#include <string>

#include "platform/data/Asset.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

// A template: a subtree read once from content/templates/<name>.json, kept outside every scene
// with no component call ever run, and copied by Instantiate. Its file holds exactly one root.
class Template {
public:
    Template(std::string name, std::unique_ptr<SceneObject> root) : name_(std::move(name)), root_(std::move(root)) {}

    const std::string& Name() const { return name_; }
    const SceneObject& Root() const { return *root_; }

    // Reads a template from text (used by the catalogue's loader and by tests). Null with a
    // reason when the text is refused or holds no object.
    static std::shared_ptr<const Template> FromText(World& world, const std::string& name, std::string_view text,
                                                    const std::string& fileName, std::string& error);

private:
    std::string name_;
    std::unique_ptr<SceneObject> root_;
};

}  // namespace Orvel
