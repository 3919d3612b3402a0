/*
 * Gives data tests their own world with short ways to its catalogue, scene files and loaded
 * objects. The content root is set in the constructor, so names already resolve when a test body
 * starts.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/data/AssetCatalogue.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/data/DataProbe.h"

namespace Orvel::DataTest {

// A headless world whose asset names are looked up in content/test/.
class DataFixture : public ::testing::Test {
protected:
    DataFixture() { Assets().SetContentRoot(ContentRoot()); }

    static std::string ContentRoot() { return std::string(ORVEL_SOURCE_DIR) + "/content/test"; }
    static std::string ScenePath(const std::string& name) { return ContentRoot() + "/scenes/" + name + ".json"; }
    AssetCatalogue& Assets() { return world.GetModule<AssetCatalogue>(); }

    SceneObject* Root(const std::string& name) {
        Scene* scene = world.ActiveScene();
        return scene ? scene->FindRoot(name) : nullptr;
    }
    // For "A/B/C" the root is "A" and "B/C" is searched below it. Without a slash, substr with
    // npos keeps the whole path as the root name. A missing step yields null.
    DataProbe* Probe(const std::string& path) {
        size_t slash = path.find('/');
        SceneObject* root = Root(path.substr(0, slash));
        if (!root) return nullptr;
        SceneObject* object = slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
        return object ? object->GetComponent<DataProbe>() : nullptr;
    }

    TestWorld world;
};

}  // namespace Orvel::DataTest
