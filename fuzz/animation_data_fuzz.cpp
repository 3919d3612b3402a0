// Feeds arbitrary bytes to the readers of animation clips, animator controllers and sprite
// libraries; a controller that reads is played on a small rig for a few frames, so binding and
// evaluation see what the reader let through. Nothing here may crash or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/animation/Animator.h"
#include "platform/animation/ClipFile.h"
#include "platform/animation/ControllerFile.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteLibraryAsset.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteResolver.h"
#include "platform/world/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Orvel::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    using namespace Orvel;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;

    ParseAnimationClip(text, "fuzz.json", "fuzz", error);
    auto sprite = Sprite::FromTexture(Texture::FromImage(Image(2, 2)));
    auto library = ParseSpriteLibrary(
        text, "fuzz.spritelib.json", [&](const std::string&, std::string&) { return sprite; }, error);

    auto clip = std::make_shared<AnimationClip>();
    clip->name = "named";
    clip->length = 1;
    ClipResolver clips = [&](const std::string&, std::string&) -> ClipPtr { return clip; };
    ControllerPtr controller = ParseAnimatorController(text, "fuzz.json", "fuzz", clips, error);
    if (!controller) return 0;

    World world;
    SceneObject& rig = world.CreateObject("Rig");
    SceneObject& head = rig.CreateChild("Head");
    head.AddComponent<SpriteRenderer>();
    auto& resolver = head.AddComponent<SpriteResolver>();
    if (library) resolver.library = Asset<SpriteLibraryAsset>("fuzz", library);
    auto& animator = rig.AddComponent<Animator>();
    animator.controller = Asset<AnimatorController>("fuzz", controller);
    for (size_t l = 0; l < controller->layers.size(); ++l) {
        const auto& states = controller->layers[l].states;
        if (!states.empty()) animator.CrossFade(states.back().hash, 0.1f, static_cast<int>(l));
    }
    for (const auto& p : controller->parameters) animator.SetFloat(p.name, 0.5f);
    for (int i = 0; i < 4; ++i) world.Step(0.3f);
    return 0;
}
