#pragma once
// Feeding as the app does it: the figures made from their templates in content/ (mouth, crumbs and
// yum sound included), food a finger carries (a depth physics object with the finger's draggable
// and a FoodItem), the world's food sound player with the clips of content/audio/food, and the
// room, camera and input of the characters' fixture.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/audio/FoodSoundsPlayer.h"
#include "core/characters/Character.h"
#include "core/items/FoodDropTarget.h"
#include "core/items/FoodItem.h"
#include "core/physics/PhysicsDraggable.h"
#include "core/physics/PhysicsObject.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/core/characters/CharacterFixture.h"

namespace Orvel::Core::Testing {

// One emission of crumbs seen in a frame: the particles born in it.
struct CrumbBurst {
    double at = 0;  // world time
    int count = 0;
    Vec2 position;  // of the first crumb
    Color color;
    float size = 0;
};

struct FoodOptions {
    EFoodType type = EFoodType::Cruncy;
    EFoodGroup group = EFoodGroup::Food;
    EFoodEatenAction eatenAction = EFoodEatenAction::Destroy;
    int repeat = 3;
    Vec2 size{0.3f, 0.3f};
    Color crumbs{1, 1, 1, 1};
};

// What the scene's callbacks write into; a base, so it outlives the world.
struct FoodJournal {
    Landings landings;
};

class FoodTest : protected FoodJournal, public CharacterTest {
protected:
    FoodTest() {
        world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content");
        manager->inputMask = Layers::MaskOf(0) | Layers::MaskOf(8);
        MakeFoodSounds();
        Settle();
        world.log.Clear();
    }

    // The food sound player of the sandbox room, with its clips from content/.
    void MakeFoodSounds() {
        SceneObject& o = world.CreateObject("FoodAudio");
        o.SetActive(false);
        auto& player = o.AddComponent<AudioFoodPlayer>();
        player.foodSelectAudios = {{EFoodType::Apple, Clips({"AppleUp"})}};
        player.foodAudios = {
            {EFoodType::Cruncy, {}, Clips({"Crunch1", "Crunch2", "Crunch3"}),
             {{ECharacter::Pig, Clips({"CrunchPig1", "CrunchPig2"})},
              {ECharacter::Bird1, Clips({"Peck1", "Peck2"})},
              {ECharacter::Bird2, Clips({"Peck1", "Peck2"})},
              {ECharacter::Bird3, Clips({"Peck1", "Peck2"})}}},
            {EFoodType::Fruit, {}, Clips({"Fruit1", "Fruit2"}), {}},
            {EFoodType::Gooey, {}, Clips({"Gooey1", "Gooey2"}), {}},
            {EFoodType::Apple, {}, Clips({"Apple1", "Apple2"}), {}},
            {EFoodType::Soup, {}, Clips({"Soup1", "Soup2"}), {}},
        };
        player.drinkAudios = {{EDrink::Default, Clips({"Gulp1", "Gulp2", "Gulp3"})}};
        o.SetActive(true);
    }
    QueueAudioClip Clips(std::initializer_list<const char*> names) {
        QueueAudioClip q;
        for (const char* n : names) {
            std::string error;
            auto clip = world.GetModule<AssetCatalogue>().Get<AudioClip>(std::string("food/") + n, &error);
            EXPECT_TRUE(clip) << error;
            q.data.push_back(clip);
        }
        return q;
    }

    // A figure from its template, standing at `at` in the home container.
    Character& RealFigure(const std::string& kind, Vec2 at) {
        std::string error;
        auto templ = world.GetModule<AssetCatalogue>().Get<Template>(kind, &error);
        EXPECT_TRUE(templ) << error;
        SceneObject& figure = Instantiate(*templ.Get(), Vec3{at.x, at.y, 0}, 0, home);
        Character* c = figure.GetComponent<Character>();
        EXPECT_NE(c, nullptr);
        return *c;
    }

    // A piece of food standing on `at`, its pivot at the bottom of its collider.
    FoodItem& Food(const std::string& name, Vec2 at, FoodOptions options = {}) {
        SceneObject& o = world.CreateObject(name);
        o.SetActive(false);
        o.GetTransform().SetPosition({at.x, at.y, 0});
        o.AddComponent<Rigidbody>();
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(options.size);
        box.SetOffset({0, options.size.y / 2});
        box.SetIsTrigger(true);
        auto& po = o.AddComponent<PhysicsObject>();
        po.startFrozen = false;
        o.AddComponent<PhysicsDraggable>();
        auto& food = o.AddComponent<FoodItem>();
        food.foodType = options.type;
        food.group = options.group;
        food.eatenAction = options.eatenAction;
        food.repeat = options.repeat;
        food.emitSettings.color = options.crumbs;
        o.SetActive(true);
        return food;
    }

    static Vec2 Center(const Collider& c) {
        const Bounds b = c.GetBounds();
        return {b.center.x, b.center.y};
    }
    static Vec2 Mouth(const Character& figure) { return Center(*figure.GetMouthCollider()); }

    // Picks the food up by its middle and carries it so that its collider's centre ends at
    // `point`, without letting go.
    void CarryTo(FoodItem& food, Vec2 point) {
        const Vec2 grip = Center(*food.collider());
        Down(grip);
        world.Step(2);  // lifted to the held height
        const Vec2 lifted = Center(*food.collider());
        const Vec2 to = grip + (point - lifted);
        Drag(grip, to, 6);
        world.Step(2);
        finger = to;
    }
    void Release() { Up(finger); }
    void Feed(FoodItem& food, Vec2 point) {
        CarryTo(food, point);
        Release();
    }

    // Steps frame by frame, noting every burst of crumbs of the figure and the states it shows.
    void Watch(const Character& figure, float seconds, std::vector<CrumbBurst>& bursts, std::vector<std::string>* states = nullptr) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world.Step();
            NoteBurst(figure, bursts);
            if (states) Note(figure, *states);
        }
    }
    // A burst is told by its crumbs' birth frame, so a burst is noted once, in the frame it is first seen.
    void NoteBurst(const Character& figure, std::vector<CrumbBurst>& bursts) const {
        const ParticleSystem* crumbs = figure.eatParticles.Get();
        if (!crumbs) return;
        const double now = world.GetTime().time;
        const auto frameOf = [](double t) { return std::lround(t / TestWorld::kFrame); };
        CrumbBurst burst;
        long born = 0;
        for (const auto& p : crumbs->Particles()) {
            const long birth = frameOf(now - p.age);
            if (!bursts.empty() && birth <= frameOf(bursts.back().at)) continue;
            if (burst.count > 0 && birth != born) continue;  // a later burst: seen next frame
            if (burst.count++ == 0) {
                born = birth;
                burst.at = static_cast<double>(birth) * TestWorld::kFrame;
                burst.position = p.position;
                burst.color = p.color;
                burst.size = p.size;
            }
        }
        if (burst.count > 0) bursts.push_back(burst);
    }

    // The clips of the plays since `from` (an index into the record), in order.
    std::vector<std::string> PlayedSince(size_t from) {
        const std::vector<std::string> all = Played();
        return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
    }

    Vec2 finger{};
};

}  // namespace Orvel::Core::Testing
