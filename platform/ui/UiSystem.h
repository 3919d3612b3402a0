#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/ListenerList.h"
#include "platform/render/Texture.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiRect.h"
#include "platform/world/World.h"

namespace Orvel {

class Button;
class Canvas;
class OverlayList;
class ScrollView;
class TextLabel;
struct Touch;

enum class ScreenOrientation { Landscape, Portrait };

// The world's UI: canvases drawn over the world after the sprites, touches handled before the
// world's (a touch that begins on a button, a link or a scroll view is the UI's until it ends,
// and the input manager never sees it), the safe area, and notices of screen changes and links.
class UiSystem : public WorldModule {
public:
    static constexpr float kDragThreshold = 20.0f;  // canvas units a press moves before it scrolls

    explicit UiSystem(World& world);
    ~UiSystem() override;
    static UiSystem& Of(World& world) { return world.GetModule<UiSystem>(); }

    // Canvases register while enabled; the number orders canvases of the same sorting order.
    uint64_t Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    // The part of the screen clear of notches and rounded corners, in pixels from the bottom-left:
    // the whole screen on a desktop unless set (tests).
    UiRect SafeArea() const;
    void SetSafeArea(UiRect pixels) { safeArea_ = pixels; hasSafeArea_ = true; }
    void ClearSafeArea() { hasSafeArea_ = false; }
    ScreenOrientation Orientation() const;

    // Called at the touch stage of the first frame after the screen's size or orientation changed.
    using ScreenListener = std::function<void(int width, int height, ScreenOrientation)>;
    int AddScreenListener(ScreenListener listener);
    void RemoveScreenListener(int id);

    // Called for every tapped link of every label (after the label's own listeners).
    using LinkListener = std::function<void(TextLabel& label, const std::string& id)>;
    int AddLinkListener(LinkListener listener);
    void RemoveLinkListener(int id);
    void NotifyLink(TextLabel& label, const std::string& id);

    // The top-left corner at which a label's text is drawn, in canvas units.
    static Vec2 TextOrigin(TextLabel& label, const UiRect& canvasRect, float scaleX, float scaleY);

    // What the UI would take a touch beginning at this screen point for: the button, link label
    // or scroll view, or nothing (the touch then goes to the world).
    struct Target {
        Ref<Button> button;
        Ref<TextLabel> label;
        std::string link;
        Ref<ScrollView> scroll;
        Ref<Canvas> canvas;
        explicit operator bool() const { return button || label || scroll; }
    };
    Target HitTest(Vec2 screenPixels);

private:
    struct Node;
    struct Press;
    void CollectNodes();
    void VisitCanvas(Canvas& canvas);
    void HandleTouches();
    void ReportScreenChanges();
    void Paint(OverlayList& out);
    void PaintNode(const Node& node, OverlayList& out);
    Press* FindPress(int finger);

    World& world_;
    World::HookId touchHook_ = 0;
    int overlay_ = 0;
    uint64_t nextSequence_ = 1;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Node> nodes_;
    std::vector<std::pair<SceneObject*, size_t>> walk_;
    std::vector<Press> presses_;
    struct Click {
        Ref<Button> button;
        Ref<TextLabel> label;
        std::string link;
    };
    std::vector<Click> clicks_;  // this frame's, run after the touches are handled
    std::shared_ptr<Texture> white_;
    UiRect safeArea_;
    bool hasSafeArea_ = false;
    int lastWidth_ = 0, lastHeight_ = 0;
    ListenerList<int, int, ScreenOrientation> screenListeners_;
    ListenerList<TextLabel&, const std::string&> linkListeners_;
};

}  // namespace Orvel
