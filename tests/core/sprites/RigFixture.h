#pragma once
// A world that loads the small test rigs of content/test/ (sprite library "rig", templates
// SwitcherRig and ControlRig) as the program loads content, and reads their parts back.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/AssetCatalogue.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteResolver.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core::testing {

// Remembers in its late update what its resolver showed, so a test can tell a change made
// during the frame from one made at its end.
class LateLabelProbe : public Component {
public:
    Ref<SpriteResolver> resolver;
    std::string seen;
    void OnLateUpdate() override {
        if (SpriteResolver* r = resolver.Get()) seen = r->GetLabel();
    }
};

class RigTest : public ::testing::Test {
protected:
    RigTest() { world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content/test"); }

    SceneObject& LoadRig(const std::string& name) {
        std::string error;
        Asset<Template> rigTemplate = world.GetModule<AssetCatalogue>().Get<Template>(name, &error);
        EXPECT_TRUE(rigTemplate) << error;
        if (!rigTemplate) throw std::runtime_error("no rig " + name);
        rig = &Instantiate(*rigTemplate.Get());
        return *rig;
    }

    SceneObject& Part(const std::string& name) const {
        SceneObject* part = rig->Find(name);
        if (!part) throw std::runtime_error("no part " + name);
        return *part;
    }
    SpriteResolver& ResolverOf(const std::string& name) const { return *Part(name).GetComponent<SpriteResolver>(); }
    SpriteRenderer& RendererOf(const std::string& name) const { return *Part(name).GetComponent<SpriteRenderer>(); }
    std::string Label(const std::string& name) const { return ResolverOf(name).GetLabel(); }
    bool Shown(const std::string& name) const { return RendererOf(name).Enabled(); }
    int Errors(std::string_view text) const { return world.log.Count(LogLevel::Error, text); }

    TestWorld world;
    SceneObject* rig = nullptr;
};

}  // namespace Orvel::Core::testing
