#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/events/ListenerList.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/text/TextLayout.h"

namespace Orvel {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Text inside its RectTransform, with <color=#RRGGBB>...</color> and <link="id">...</link> tags.
// Size is in canvas units (reference pixels); the text is drawn at the screen's pixel size. A tap
// on a link calls the label's link listeners and the UI's, with the link's id.
class TextLabel : public Component {
public:
    std::string text;
    int fontSize = 36;
    Color color = Color::Black();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool raycastTarget = false;  // links are found either way

    const std::string& Text() const { return text; }
    void SetText(std::string t) { text = std::move(t); }

    // The height the text needs at the rectangle's current width, in canvas units.
    float PreferredHeight();
    float PreferredWidth();
    // The link under a canvas point, or empty.
    std::string LinkAt(Vec2 canvasPoint);

    using LinkListener = std::function<void(const std::string& id)>;
    int AddLinkListener(LinkListener listener);
    void RemoveLinkListener(int id);
    void NotifyLink(const std::string& id);

    // The laid-out text and its picture at the current screen scale (built when something changed).
    const TextLayout& Layout();
    const std::shared_ptr<Texture>& Picture();
    // Screen pixels per canvas unit the layout was made for.
    float LayoutScale() const { return layoutScale_; }

private:
    bool Stale(float scale, float widthPx);

    TextLayout layout_;
    std::shared_ptr<Texture> picture_;
    std::string laidText_;
    int laidSize_ = -1;
    float laidWidth_ = -2;
    TextAnchor laidAlign_ = TextAnchor::UpperLeft;
    bool laidWrap_ = true;
    Color drawnColor_{-1, -1, -1, -1};
    float layoutScale_ = 1;
    ListenerList<const std::string&> listeners_;
};

// Shows the text of a localisation key on the label of its object, again whenever the
// language changes.
class LocalizedText : public Component {
public:
    std::string key;

    void SetKey(std::string k);
    void Refresh();
    void OnEnable() override;
    void OnDisable() override;

private:
    int listener_ = 0;
};

}  // namespace Orvel
