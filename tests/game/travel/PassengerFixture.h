#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/audio/AudioPlayer.h"
#include "core/characters/CharacterContainer.h"
#include "core/characters/SeatsForCharacters.h"
#include "core/content/Teleport.h"
#include "core/foundation/RoutineRunner.h"
#include "game/travel/TrainSeatsLink.h"
#include "tests/core/characters/CharacterFixture.h"

namespace Orvel::Game::testing {

// The figures' world of the core tests with the game's parts of a side-view train: six seats on
// "Train/Carriage/Seats", the seats' service, the routine runner, and an audio player that knows the
// teleport puff. Each figure has its own home container with a teleport, as the app's have.
class PassengerTest : public Core::Testing::CharacterTest {
protected:
    PassengerTest() {
        // The core fixture's player knows no puff; this world's has one.
        if (SceneObject* old = FindRoot("Audio")) world.Destroy(*old);
        world.Step();
        SceneObject& audio = world.CreateObject("Audio");
        audio.SetActive(false);
        auto& templ = audio.CreateChild("Template").AddComponent<AudioSource>();
        auto& player = audio.AddComponent<Core::AudioPlayer>();
        player.clips = {Orvel::Testing::SineClip("Teleport", 660, 0.3f),
                        Orvel::Testing::SineClip("CharacterDrop", 330, 0.2f)};
        player.source = &templ;
        audio.SetActive(true);
        world.CreateObject("RoutineRunner").AddComponent<Core::RoutineRunner>();

        visuals = &world.CreateObject("Train");
        SceneObject& carriage = visuals->CreateChild("Carriage");
        carriage.GetTransform().SetPosition({20, 0, 0});
        SceneObject& seatsObject = carriage.CreateChild("Seats");
        seatsObject.SetActive(false);
        seats = &seatsObject.AddComponent<Core::SeatsForCharacters>();
        for (int i = 0; i < 6; ++i) {
            SceneObject& point = seatsObject.CreateChild("Seat" + std::to_string(i));
            point.GetTransform().SetLocalPosition({static_cast<float>(i), 0.5f, 0});
            seats->seats.push_back(&point.GetTransform());
        }
        seatsObject.SetActive(true);
        auto link = world.CreateDetached("TrainSeats");
        link->AddComponent<TrainSeatsLink>().seats = seats;
        world.Attach(std::move(link));
        world.Step();
    }

    // A figure of the given kind at x in its own container.
    Core::Character& Passenger(const std::string& kind, float x, std::function<void(SceneObject&)> extend = {}) {
        SceneObject& container = world.CreateObject(kind + "Home");
        container.SetActive(false);
        auto& teleport = container.AddComponent<Core::Teleport>();
        container.AddComponent<Core::CharacterContainer>();
        home = &container;
        Core::Character* figure = Figure(kind, {.position = {x, 0}, .extend = std::move(extend)});
        EXPECT_NE(figure, nullptr) << kind;
        teleport.target = &figure->GetObject();
        container.SetActive(true);
        return *figure;
    }
    bool Seated(const Core::Character& c) const { return seats->IsAnySeatTakenBy(c.GetTransform()); }
    int Puffs() { return world.GetModule<AudioEngine>().Record()->Plays("Teleport"); }
    SceneObject* FindRoot(const std::string& name) {
        for (const auto& scene : world.LoadedScenes())
            for (const auto& o : scene->Roots())
                if (o->Name() == name) return o.get();
        return nullptr;
    }

    SceneObject* visuals = nullptr;
    Core::SeatsForCharacters* seats = nullptr;
};

}  // namespace Orvel::Game::testing
