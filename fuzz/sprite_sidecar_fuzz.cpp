// Feeds arbitrary bytes to the sprite reader as the settings file beside a real picture, then
// draws what it made in the software renderer. Nothing may crash or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "fuzz/FuzzScratch.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareRenderBackend.h"
#include "platform/render/SpriteField.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/world/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Orvel::Fuzz::Scratch& scratch = Orvel::Fuzz::Scratch::Get();
    static const std::filesystem::path picture = [&] {
        const auto copy = scratch.Folder() / "sprite.png";
        std::filesystem::copy_file(ORVEL_SOURCE_DIR "/content/sprites/block_red.png", copy,
                                   std::filesystem::copy_options::overwrite_existing);
        return copy;
    }();
    scratch.Write("sprite.json", data, size);

    std::string error;
    std::shared_ptr<const Orvel::Sprite> sprite = Orvel::LoadSpriteFile(picture.string(), "sprite", error);
    if (!sprite) return 0;

    Orvel::World world;
    Orvel::Renderer& renderer = world.GetModule<Orvel::Renderer>();
    renderer.SetBackend(std::make_unique<Orvel::SoftwareRenderBackend>(64, 48));
    renderer.SetView({0, 0}, 1.0f);
    auto& drawn = world.CreateObject("sprite").AddComponent<Orvel::SpriteRenderer>();
    drawn.sprite = sprite;
    auto& tiled = world.CreateObject("tiled").AddComponent<Orvel::SpriteRenderer>();
    tiled.sprite = sprite;
    tiled.drawMode = Orvel::SpriteDrawMode::Tiled;
    tiled.size = {0.5f, 0.5f};
    world.Step(1.0f / 60.0f);
    return 0;
}
