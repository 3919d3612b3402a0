#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/Screen.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace Orvel::testing {

// Writes down the numbers it is given through its "Press" operation (a number pad's digits).
class DigitJournal : public Component {
public:
    std::vector<int> pressed;
    void Press(int digit) { pressed.push_back(digit); }
};

// A world with one canvas on a screen of the given size and scripted touches.
class UiTest : public ::testing::Test {
protected:
    // The screen's size belongs to the world.
    explicit UiTest(int width = 2048, int height = 1536) {
        Screen::SetSize(width, height);
        canvasObject = &world.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        world.Step();
    }

    // An element under a parent (the canvas by default): anchors, pivot, position and size.
    RectTransform& Element(const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                           Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = world.CreateObject(name, parent ? parent : canvasObject);
        auto& r = o.AddComponent<RectTransform>();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.pivot = pivot;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        return r;
    }
    // A button with an image at a canvas position (centre), pressing `digit` into the journal.
    Button& DigitButton(const std::string& name, Vec2 centre, int digit, SceneObject* parent = nullptr) {
        RectTransform& r = Element(name, {0, 0}, {0, 0}, {0.5f, 0.5f}, centre, {120, 120}, parent);
        r.GetObject().AddComponent<UiImage>();
        auto& b = r.GetObject().AddComponent<Button>();
        b.onClick = {Ref<Component>(journal), "Press", ActionArgument{digit}};
        return b;
    }
    // The screen pixel of a canvas point.
    Vec2 Screen(Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }
    void Tap(Vec2 canvasPoint, int finger = 0) {
        touches.Down(finger, Screen(canvasPoint));
        world.Step();
        touches.Up(finger);
        world.Step();
    }

    TestWorld world;
    ScriptedTouches& touches = TouchInput::Of(world).UseScriptedTouches();
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    DigitJournal* journal = &world.CreateObject("Journal").AddComponent<DigitJournal>();
};

}  // namespace Orvel::testing
