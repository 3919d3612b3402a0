/*
 * Turns template text into one detached object tree that copies are made from, and tells the asset
 * catalogue how to load it by name. The loader finds and reads the file, then hands the text to
 * FromText, which parses it and keeps the first root.
 */
#include "platform/data/Template.h"

#include "platform/data/AssetCatalogue.h"
#include "platform/data/SceneFile.h"
#include "platform/log/Log.h"

namespace Orvel {

std::shared_ptr<const Template> Template::FromText(World& world, const std::string& name, std::string_view text,
                                                   const std::string& fileName, std::string& error) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    // No error list is passed, so the details reach only the log and the caller gets this short
    // reason.
    if (!SceneFile::Parse(world, text, fileName, roots)) {
        error = "its file is not valid";
        return nullptr;
    }
    if (roots.empty()) {
        error = "its file holds no object";
        return nullptr;
    }
    // Further roots are not fatal: they are destroyed with the vector when the function returns.
    if (roots.size() > 1) Log::Error(fileName, ": a template has one root object; only '", roots.front()->Name(), "' is used");
    return std::make_shared<const Template>(name, std::move(roots.front()));
}

ORVEL_REGISTER_ASSET_KIND(Template, "Template",
                          [](const AssetRequest& request, std::string& error) -> std::shared_ptr<const Template> {
                              std::string path = request.catalogue.ContentPath("templates/" + request.name + ".json");
                              std::string text;
                              if (!SceneFile::ReadText(path, text, error)) {
                                  // A read failure gets the path in front; reasons from FromText
                                  // go out as they are.
                                  error = path + ": " + error;
                                  return nullptr;
                              }
                              return Template::FromText(request.world, request.name, text, path, error);
                          });

}  // namespace Orvel
