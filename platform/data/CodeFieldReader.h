#pragma once
// Writes a value into a component's field from code, outside any file (animated and tweened
// fields): a refusal is one warning that says who asked; paths are not resolved.
#include <string_view>

#include "platform/data/AssetCatalogue.h"
#include "platform/data/FieldCodec.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace Orvel {

class CodeFieldReader final : public FieldReader {
public:
    // `refusal` starts the warning, e.g. "Animated field refused: ".
    CodeFieldReader(World& world, std::string_view refusal) : world_(world), refusal_(refusal) {}
    void Error(std::string_view message) override { Log::Warning(refusal_, message); }
    void Defer(std::string, std::function<std::string(SceneObject&)>) override {}
    AssetCatalogue& Assets() override { return world_.GetModule<AssetCatalogue>(); }
    void PushIndex(size_t) override {}
    void PopIndex() override {}

private:
    World& world_;
    std::string_view refusal_;
};

}  // namespace Orvel
