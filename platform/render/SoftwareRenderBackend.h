#pragma once
#include "platform/render/SdlRenderBackend.h"

struct SDL_Surface;

namespace Orvel {

// SDL's software renderer onto a surface in memory: no display needed, and the same picture
// from run to run, so picture tests and screenshots use it.
class SoftwareRenderBackend final : public SdlRenderBackend {
public:
    SoftwareRenderBackend(int width = 2048, int height = 1536);
    ~SoftwareRenderBackend() override;
    const char* Name() const override { return "software"; }
    bool Valid() const { return surface_ != nullptr; }

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace Orvel
