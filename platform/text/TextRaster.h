#pragma once
#include "platform/render/Image.h"
#include "platform/text/TextLayout.h"

namespace Orvel {

// Draws a laid-out text into a picture as large as the layout (rounded up), transparent around
// the letters. Pieces without a colour of their own take `color`.
void RasterizeText(FontLibrary& fonts, const TextLayout& layout, int pixelSize, Color color, Image& out);

}  // namespace Orvel
