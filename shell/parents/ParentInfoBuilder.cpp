/*
 * Rebuilds the page's texts on each enable and lays them out on each update. OnEnable destroys the
 * earlier copies, then clones the templates through AddText, which records each copy in texts_.
 * OnUpdate walks that list from the top down and sizes the page to the total, so the order of
 * texts_ is the order on the page.
 */
#include "shell/parents/ParentInfoBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/Instantiate.h"
#include "platform/localisation/Localisation.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/world/World.h"

using namespace Orvel;

namespace {

// Turns a colour part into 0 to 255: 0.5 becomes 127.5 and rounds to 128. NaN has to be caught
// first because clamp would let it through to lround, which has no useful result for it; an
// infinite value also becomes 0, not 255.
int Channel(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::string ParentInfoBuilder::ColourLinks(std::string text, Color color) {
    char tag[32];
    std::snprintf(tag, sizeof tag, "<color=#%02X%02X%02X>", Channel(color.r), Channel(color.g), Channel(color.b));
    const std::string open = tag;
    static constexpr std::string_view kClose = "</color>";
    size_t i = text.find("<li");
    while (i != std::string::npos) {
        text.insert(i, open);
        // The search starts behind the inserted tag, since i now points at that tag and no longer
        // at the link.
        const size_t j = text.find("</li", i + open.size());
        if (j == std::string::npos) break;  // an unclosed link: coloured to the end
        // The closing link tag has 7 characters, so j + 7 is the place right after it. With a link
        // opening at 1 and closing at 10, the 15-character colour tag moves the closing tag to 25,
        // and the end tag goes in at 32.
        text.insert(j + 7, kClose);
        // This position lies just inside the end tag inserted above, so the search goes on behind
        // the finished link.
        i = text.find("<li", j + 8);
    }
    return text;
}

void ParentInfoBuilder::AddText(const TextLabel& original, std::string text) {
    RectTransform* page = parent.Get();
    if (!page) return;
    TextLabel& copy = Instantiate(original, &page->GetObject());
    SceneObject& o = copy.GetObject();
    o.GetTransform().SetLocalScale({1, 1, 1});
    copy.SetText(std::move(text));
    auto* fitter = o.GetComponent<ContentSizeFitter>();
    if (!fitter) fitter = &o.AddComponent<ContentSizeFitter>();
    // Fits the height to the text, because OnUpdate stacks the copies by their Height().
    fitter->verticalFit = FitMode::PreferredSize;
    o.SetActive(true);  // the templates wait inactive
    fitter->Apply();
    texts_.emplace_back(o.GetComponent<RectTransform>());
}

void ParentInfoBuilder::OnEnable() {
    World* world = GetObject().GetWorld();
    if (!world) return;
    // Each enable builds the whole page anew, so copies left from the last one would show up
    // twice. The Ref is checked because a copy may have been destroyed elsewhere.
    for (const Ref<RectTransform>& text : texts_)
        if (RectTransform* r = text.Get()) world->Destroy(r->GetObject());
    texts_.clear();
    if (!parent || !mainHeaderTemplate) {
        Log::Error("ParentInfoBuilder on '" + GetObject().Name() + "' needs a parent and a mainHeaderTemplate");
        return;
    }
    Localisation& texts = Localisation::Of(*world);
    AddText(*mainHeaderTemplate, texts.Text("ParentInfo.MainHeader"));
    for (const std::string& key : androidKeys) {
        const std::string headerKey = "ParentInfo.Header" + key;
        const std::string bodyKey = "ParentInfo.Body" + key;
        const std::string body = texts.Has(bodyKey) ? texts.Text(bodyKey) : std::string();
        // A missing or empty body drops the whole section, header included, while a missing header
        // below drops only itself.
        if (body.empty()) {
            Log::Error("Failed to get body text from: " + bodyKey);
            continue;
        }
        if (texts.Has(headerKey) && headerTemplate) AddText(*headerTemplate, texts.Text(headerKey));
        if (bodyTemplate) AddText(*bodyTemplate, ColourLinks(body, linkColor));
    }
}

void ParentInfoBuilder::OnUpdate() {
    RectTransform* header = mainHeaderTemplate ? mainHeaderTemplate->GetObject().GetComponent<RectTransform>() : nullptr;
    RectTransform* page = parent.Get();
    if (!header || !page) return;
    float y = -header->AnchoredPosition().y;
    for (const Ref<RectTransform>& text : texts_) {
        RectTransform* r = text.Get();
        if (!r) continue;
        r->SetLocalPosition({0, y});
        // From y 0, heights of 100 and 50 with spacing 32 place the texts at 0 and -132 and end at
        // -214, so the page becomes 214 high. The spacing counts after the last text too.
        y -= r->Height() + spacing;
    }
    page->SetSizeDelta({page->SizeDelta().x, std::fabs(y)});
}

ORVEL_REGISTER_COMPONENT(ParentInfoBuilder) {
    type.Field("androidKeys", &ParentInfoBuilder::androidKeys)
        .Field("mainHeaderTemplate", &ParentInfoBuilder::mainHeaderTemplate)
        .Field("headerTemplate", &ParentInfoBuilder::headerTemplate)
        .Field("bodyTemplate", &ParentInfoBuilder::bodyTemplate)
        .Field("parent", &ParentInfoBuilder::parent)
        .Field("spacing", &ParentInfoBuilder::spacing)
        .Range(NumberRange::From(0, 10000))
        .Field("linkColor", &ParentInfoBuilder::linkColor);
}
