// Feeds arbitrary bytes to the language-table reader, and as marked-up text to the text layout
// (markup, UTF-8 decoding, wrapping). Nothing here may crash, leak or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/localisation/Localisation.h"
#include "platform/log/Log.h"
#include "platform/text/TextLayout.h"
#include "platform/world/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Orvel::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;

    Orvel::World world;
    std::string text(reinterpret_cast<const char*>(data), size);
    Orvel::Localisation& tables = Orvel::Localisation::Of(world);
    if (tables.AddTable(text, "fuzz.json")) {
        tables.FollowSystemLanguage();
        tables.Text("ParentInfo.Button");
    }
    if (size <= 2048) {
        auto spans = Orvel::ParseRichText(text);
        auto& fonts = Orvel::FontLibrary::Of(world);
        for (float width : {0.0f, 37.0f, 400.0f}) {
            auto layout = Orvel::TextLayout::Build(fonts, spans, 18, width, Orvel::TextAlign::Center);
            layout.LinkAt(10, 10);
        }
    }
    return 0;
}
