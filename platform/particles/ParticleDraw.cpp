// Particles drawn as sprites (or plain squares) facing the view, one piece per system.
#include <algorithm>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/PlainTexture.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

namespace {
Color32 ToColor32(const Color& c) {
    // Clamps before scaling, since a value outside 0 to 255 would not fit the byte. Adding 0.5
    // rounds to nearest: 0.5 becomes 127.5, then 128.
    auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

void ParticleSystem::CollectDraws(DrawList& list) {
    if (particles_.empty()) return;
    const Texture* texture = sprite ? &sprite->GetTexture() : nullptr;
    // Without a sprite the white texture leaves the particle's own colour as the only tint.
    if (!texture) texture = &GetObject().GetWorld()->GetModule<PlainTexture>().White();
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1, aspect = 1;
    if (sprite) {
        PixelRect r = sprite->Region();
        u0 = float(r.x) / texture->Width();
        u1 = float(r.x + r.w) / texture->Width();
        vTop = float(r.y) / texture->Height();
        vBottom = float(r.y + r.h) / texture->Height();
        // A particle's size is its width and the height follows the region: 32 by 64 pixels gives
        // 2, so size 1 draws 1 wide and 2 high.
        aspect = r.w > 0 ? float(r.h) / float(r.w) : 1.0f;
    }
    list.Begin(*texture);
    for (const Particle& p : particles_) {
        // EmitOne keeps lifetime above zero and Advance removes particles that reach it, so t
        // stays below 1.
        const float t = p.age / p.lifetime;
        const Color c = p.color * colorOverLifetime.Evaluate(t);
        const float size = p.size * sizeOverLifetime.Evaluate(t);
        if (c.a <= 0 || size <= 0) continue;
        const Color32 c32 = ToColor32(c);
        const float hw = size * 0.5f, hh = size * aspect * 0.5f;
        // World y grows upwards while vTop is the smaller texture coordinate, so the corners at
        // +hh take vTop.
        list.Quad({list.ToScreen({p.position.x - hw, p.position.y + hh}), c32, {u0, vTop}},
                  {list.ToScreen({p.position.x + hw, p.position.y + hh}), c32, {u1, vTop}},
                  {list.ToScreen({p.position.x - hw, p.position.y - hh}), c32, {u0, vBottom}},
                  {list.ToScreen({p.position.x + hw, p.position.y - hh}), c32, {u1, vBottom}});
    }
}

}  // namespace Orvel
