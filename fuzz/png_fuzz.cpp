// Feeds arbitrary bytes to the picture reader as a PNG file, then makes a sprite of it and draws it
// in the software renderer. Nothing may crash or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/FuzzScratch.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareRenderBackend.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/world/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = Orvel::Fuzz::Scratch::Get().Write("picture.png", data, size);
    std::string error;
    std::shared_ptr<Orvel::Texture> texture = Orvel::Texture::LoadPng(file.string(), &error);
    if (!texture) return 0;
    std::shared_ptr<const Orvel::Sprite> sprite = Orvel::Sprite::FromTexture(texture);
    if (!sprite) return 0;

    Orvel::World world;
    Orvel::Renderer& renderer = world.GetModule<Orvel::Renderer>();
    renderer.SetBackend(std::make_unique<Orvel::SoftwareRenderBackend>(64, 48));
    renderer.SetView({0, 0}, 1.0f);
    world.CreateObject("picture").AddComponent<Orvel::SpriteRenderer>().sprite = sprite;
    world.Step(1.0f / 60.0f);
    return 0;
}
