#include "platform/camera/Screen.h"

namespace Orvel {

namespace {
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::Width() { return gWidth; }
int Screen::Height() { return gHeight; }

void Screen::SetSize(int width, int height) {
    gWidth = width < 1 ? 1 : width;
    gHeight = height < 1 ? 1 : height;
}

float Screen::Aspect() { return static_cast<float>(gWidth) / static_cast<float>(gHeight); }

}  // namespace Orvel
