// Feeds arbitrary bytes to the scene loader, then copies what loaded and runs two frames.
// Nothing here may crash, leak or trip a sanitizer, whatever the input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/data/AssetCatalogue.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneFile.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Orvel::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;

    Orvel::World world;
    world.GetModule<Orvel::AssetCatalogue>().SetContentRoot(ORVEL_SOURCE_DIR "/content/test");
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!Orvel::LoadSceneText(world, text, "fuzz.json")) return 0;

    std::vector<Orvel::Ref<Orvel::SceneObject>> roots;
    if (Orvel::Scene* scene = world.ActiveScene())
        for (const auto& root : scene->Roots()) roots.emplace_back(root.get());
    for (const auto& ref : roots)
        if (Orvel::SceneObject* root = ref.Get()) Orvel::Instantiate(*root, Orvel::Vec3(1, 2, 0), 30);
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    return 0;
}
