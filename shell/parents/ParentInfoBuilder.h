#pragma once
// Fills the parents' page at run time from localised texts: a main header, then per section key a
// header (when the language has one) and a body with its links coloured; stacks them each frame.
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

class ParentInfoBuilder : public Orvel::Component {
public:
    std::vector<std::string> androidKeys;  // the section keys, in page order
    Orvel::Ref<Orvel::TextLabel> mainHeaderTemplate;
    Orvel::Ref<Orvel::TextLabel> headerTemplate;
    Orvel::Ref<Orvel::TextLabel> bodyTemplate;
    Orvel::Ref<Orvel::RectTransform> parent;  // the scrolling page
    float spacing = 32;
    Orvel::Color linkColor{0, 0, 1, 1};

    // Wraps every link of a text in a colour tag ("<color=#RRGGBB>" before "<link", "</color>"
    // after "</link>").
    static std::string ColourLinks(std::string text, Orvel::Color color);

    // The page's texts in page order.
    const std::vector<Orvel::Ref<Orvel::RectTransform>>& Texts() const { return texts_; }

    void OnEnable() override;
    void OnUpdate() override;

private:
    void AddText(const Orvel::TextLabel& original, std::string text);

    std::vector<Orvel::Ref<Orvel::RectTransform>> texts_;
};
