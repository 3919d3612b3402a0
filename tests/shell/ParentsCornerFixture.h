#pragma once
// content/test/scenes/ParentsCorner.json on the reference screen: the corner's button, the gate with
// its number pad, the page built from content/text, a world button; scripted touches and a
// recording link opener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/foundation/IntroState.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/SceneFile.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/links/LinkOpener.h"
#include "platform/localisation/Localisation.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "shell/parents/ParentInfo.h"
#include "shell/parents/ParentInfoBuilder.h"
#include "shell/parents/ParentInfoLock.h"

namespace Orvel::testing {

class ParentsCornerTest : public ::testing::Test {
protected:
    explicit ParentsCornerTest(const char* culture = "en_US.UTF-8", int width = 2048, int height = 1536) {
        Screen::SetSize(width, height);
        world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content");
        Localisation& l = Localisation::Of(world);
        l.SetSystemCulture(culture);
        EXPECT_TRUE(l.LoadFolder(std::string(ORVEL_SOURCE_DIR) + "/content/text"));
        EXPECT_TRUE(LoadSceneFile(world, std::string(ORVEL_SOURCE_DIR) + "/content/test/scenes/ParentsCorner.json",
                                  nullptr, &errors));
        EXPECT_TRUE(errors.empty()) << errors.front();
        world.Step();
    }

    SceneObject& Find(const std::string& path) {
        const size_t slash = path.find('/');
        SceneObject* root = world.ActiveScene()->FindRoot(path.substr(0, slash));
        SceneObject* found = root && slash != std::string::npos ? root->Find(path.substr(slash + 1)) : root;
        if (!found) ADD_FAILURE() << "no object " << path;
        return *found;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* found = Find(path).GetComponent<T>();
        if (!found) ADD_FAILURE() << "no component on " << path;
        return *found;
    }
    Canvas& TheCanvas() { return Get<Canvas>("ParentsCorner"); }
    bool Active(const std::string& path) { return Find(path).ActiveInHierarchy(); }

    // A tap at a canvas point: down in one frame, up in the next.
    void TapCanvas(Vec2 canvasPoint) {
        touches.Down(0, TheCanvas().CanvasToScreen(canvasPoint));
        world.Step();
        touches.Up(0);
        world.Step();
    }
    void Tap(const std::string& path) {
        const UiRect r = Get<RectTransform>(path).CanvasRect();
        TapCanvas({r.x + r.width / 2, r.y + r.height / 2});
    }
    void TapDigit(int d) { Tap("ParentsCorner/Corner/Gate/Panel/Digit" + std::to_string(d)); }
    void TapDigits(const std::string& digits) {
        for (char c : digits) TapDigit(c - '0');
    }

    // The intro ends and the corner's button slides in (0.1 s, its 0.5 s delay, 1 s of slide).
    void EndIntro() {
        Core::IntroState::SetDone(true);
        world.StepSeconds(1.7f);
    }
    void TapWorldButton() {
        const Vec3 at = Camera::Main()->WorldToScreenPoint(Find("WorldButton").GetTransform().Position());
        touches.Down(0, {at.x, at.y});
        world.Step();
        touches.Up(0);
        world.Step();
    }
    // Two taps on the corner's button once it is in.
    void OpenGate() {
        EndIntro();
        Tap("ParentsCorner/CornerButton");
        Tap("ParentsCorner/CornerButton");
        ASSERT_TRUE(Active("ParentsCorner/Corner/Gate"));
    }

    std::string Question() { return Get<TextLabel>("ParentsCorner/Corner/Gate/Panel/Question").text; }
    std::string Answer() { return Get<TextLabel>("ParentsCorner/Corner/Gate/Panel/Answer").text; }
    // The sum the question asks for, read from the label.
    int AskedSum() {
        int a = 0, b = 0, c = 0;
        EXPECT_EQ(std::sscanf(Question().c_str(), "%d + %d + %d =", &a, &b, &c), 3) << Question();
        return a + b + c;
    }
    // Shows the gate again until it asks this question (each showing draws a new one).
    void AskUntil(const std::string& question) {
        SceneObject& gate = Find("ParentsCorner/Corner/Gate");
        for (int i = 0; i < 100000 && Question() != question; ++i) {
            gate.SetActive(false);
            gate.SetActive(true);
        }
        ASSERT_EQ(Question(), question);
    }
    int DenySounds() { return world.GetModule<AudioEngine>().Record()->Plays("GenericDrop"); }

    // A canvas point on the link with this id in a label, found by probing the label's rectangle.
    bool FindLink(TextLabel& label, const std::string& id, Vec2& at) {
        const UiRect r = label.GetObject().GetComponent<RectTransform>()->CanvasRect();
        for (float y = r.y + r.height - 4; y > r.y; y -= 6)
            for (float x = r.x + 4; x < r.x + r.width; x += 6)
                if (label.LinkAt({x, y}) == id) {
                    at = {x, y};
                    return true;
                }
        return false;
    }

    TestWorld world;
    ScriptedTouches& touches = TouchInput::Of(world).UseScriptedTouches();
    RecordingLinkOpener& opener = Links::Of(world).UseOpener(std::make_unique<RecordingLinkOpener>());
    std::vector<std::string> errors;
};

}  // namespace Orvel::testing
