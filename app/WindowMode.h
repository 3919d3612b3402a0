#pragma once
#include "app/Options.h"

namespace Orvel::App {

// Whether the window covers the whole display: --window WxH asks for a window of that size;
// --fullscreen and --windowed choose and remember the choice for later runs; else the remembered
// choice; else an installed copy (the one a parent starts from the menu) covers the display and a
// copy run from its build opens a window.
bool ChooseFullscreen(const Options& options, bool installedCopy);

}  // namespace Orvel::App
