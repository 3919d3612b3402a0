/*
 * Translates the four food sound records between JSON and memory, and copies them. Each Read hands
 * its entry to ReadRecord with the expected shape and a callback that routes a key to the codec of
 * the matching member; Write builds an object with the same keys, and Copy duplicates the scene
 * members one by one. The codecs keep no state: the caller's reader or copier is passed down
 * through the nested ones.
 */
#pragma once
// The food sound player's sets in scene data:
//   {"foodType": "Apple", "clips": ["EatApple1", "EatApple2"]}                        pick-up
//   {"foodType": "Fruit", "chance": [true, false], "clips": [...],
//    "overrides": [{"character": "Pig", "clips": [...]}]}                              eating
//   {"drink": "Default", "clips": [...]}                                               drinking
// Each member by its own codec; an unknown member refuses the entry, naming the member.
#include "core/audio/FoodSoundsRecords.h"
#include "core/foundation/QueueField.h"
#include "core/sprites/RecordField.h"
#include "platform/data/AssetCatalogue.h"

namespace Orvel {

namespace detail {
// Reads one member of a record by its codec; false for a refused value.
template <class T>
bool ReadMember(const Json& value, T& out, FieldReader& r) {
    // T is deduced from the member passed in, so the member's declared type picks the codec and a
    // call cannot name the wrong one.
    return FieldCodec<T>::Read(value, out, r);
}
}  // namespace detail

template <>
struct FieldCodec<Core::FoodSelectAudio> {
    static constexpr FieldKind kKind = FieldKind::List;
    static bool Read(const Json& j, Core::FoodSelectAudio& out, FieldReader& r) {
        // Two verdicts are kept apart: ok drops to false when a known key has a refused value,
        // while the callback returns false only for a key it does not know. Either one makes Read
        // fail.
        bool ok = true;
        const bool known = Core::detail::ReadRecord(j, r, "{\"foodType\": ..., \"clips\": [...]}",
                                                    [&](std::string_view key, const Json& v) {
                                                        // The &= does not short-circuit, so a refused
                                                        // foodType does not stop a later clips from being
                                                        // read through the same reader.
                                                        if (key == "foodType") ok &= detail::ReadMember(v, out.foodType, r);
                                                        else if (key == "clips") ok &= detail::ReadMember(v, out.clips, r);
                                                        else return false;
                                                        return true;
                                                    });
        // Members are written into out as their keys arrive, so after a false result out may be
        // partly filled and must not be used as a whole entry.
        return known && ok;
    }
    static Json Write(const Core::FoodSelectAudio& v) {
        return Json{{"foodType", FieldCodec<Core::EFoodType>::Write(v.foodType)},
                    {"clips", FieldCodec<Core::QueueAudioClip>::Write(v.clips)}};
    }
    // The enum is a plain value and is assigned; the queue goes through its own codec, which needs
    // the copier.
    static void Copy(const Core::FoodSelectAudio& s, Core::FoodSelectAudio& d, FieldCopier& c) {
        d.foodType = s.foodType;
        FieldCodec<Core::QueueAudioClip>::Copy(s.clips, d.clips, c);
    }
};

template <>
struct FieldCodec<Core::FoodAudioCharacter> {
    static constexpr FieldKind kKind = FieldKind::List;
    // The character is not checked against its siblings or for Any here. The player's OnCreate
    // does that, when the whole list of overrides is known.
    static bool Read(const Json& j, Core::FoodAudioCharacter& out, FieldReader& r) {
        bool ok = true;
        const bool known = Core::detail::ReadRecord(j, r, "{\"character\": ..., \"clips\": [...]}",
                                                    [&](std::string_view key, const Json& v) {
                                                        if (key == "character") ok &= detail::ReadMember(v, out.character, r);
                                                        else if (key == "clips") ok &= detail::ReadMember(v, out.clips, r);
                                                        else return false;
                                                        return true;
                                                    });
        return known && ok;
    }
    static Json Write(const Core::FoodAudioCharacter& v) {
        return Json{{"character", FieldCodec<Core::ECharacter>::Write(v.character)},
                    {"clips", FieldCodec<Core::QueueAudioClip>::Write(v.clips)}};
    }
    static void Copy(const Core::FoodAudioCharacter& s, Core::FoodAudioCharacter& d, FieldCopier& c) {
        d.character = s.character;
        FieldCodec<Core::QueueAudioClip>::Copy(s.clips, d.clips, c);
    }
};

template <>
struct FieldCodec<Core::FoodAudio> {
    static constexpr FieldKind kKind = FieldKind::List;
    // Fills only the four scene members. hasPerCharacter and perCharacter have no key and are left
    // to the player's OnCreate.
    static bool Read(const Json& j, Core::FoodAudio& out, FieldReader& r) {
        bool ok = true;
        const bool known = Core::detail::ReadRecord(
            j, r, "{\"foodType\": ..., \"chance\": [...], \"clips\": [...], \"overrides\": [...]}",
            [&](std::string_view key, const Json& v) {
                if (key == "foodType") ok &= detail::ReadMember(v, out.foodType, r);
                else if (key == "chance") ok &= detail::ReadMember(v, out.chance, r);
                else if (key == "clips") ok &= detail::ReadMember(v, out.clips, r);
                else if (key == "overrides") ok &= detail::ReadMember(v, out.overrides, r);
                else return false;
                return true;
            });
        return known && ok;
    }
    static Json Write(const Core::FoodAudio& v) {
        Json j{{"foodType", FieldCodec<Core::EFoodType>::Write(v.foodType)},
               {"clips", FieldCodec<Core::QueueAudioClip>::Write(v.clips)}};
        // An empty chance queue means every bite sounds, so leaving the key out loses nothing: a
        // fresh record read back has the same empty queue.
        if (!v.chance.data.empty()) j["chance"] = FieldCodec<Core::QueueBool>::Write(v.chance);
        // Likewise, without overrides every figure uses the general clips, and the key would say
        // nothing more.
        if (!v.overrides.empty()) j["overrides"] = FieldCodec<std::vector<Core::FoodAudioCharacter>>::Write(v.overrides);
        return j;
    }
    // The lookup built at creation is not data: a copy builds its own.
    static void Copy(const Core::FoodAudio& s, Core::FoodAudio& d, FieldCopier& c) {
        // A fresh d still has hasPerCharacter false, so ClipsOf returns null for it, even with
        // overrides filled, until its player runs OnCreate.
        d.foodType = s.foodType;
        FieldCodec<Core::QueueBool>::Copy(s.chance, d.chance, c);
        FieldCodec<Core::QueueAudioClip>::Copy(s.clips, d.clips, c);
        FieldCodec<std::vector<Core::FoodAudioCharacter>>::Copy(s.overrides, d.overrides, c);
    }
};

// Keyed by drink alone, with no overrides, which matches PlayDrink ignoring the figure.
template <>
struct FieldCodec<Core::DrinkAudio> {
    static constexpr FieldKind kKind = FieldKind::List;
    static bool Read(const Json& j, Core::DrinkAudio& out, FieldReader& r) {
        bool ok = true;
        const bool known = Core::detail::ReadRecord(j, r, "{\"drink\": ..., \"clips\": [...]}",
                                                    [&](std::string_view key, const Json& v) {
                                                        if (key == "drink") ok &= detail::ReadMember(v, out.drink, r);
                                                        else if (key == "clips") ok &= detail::ReadMember(v, out.clips, r);
                                                        else return false;
                                                        return true;
                                                    });
        return known && ok;
    }
    // Both keys are written even when clips is empty, so the entry still names its drink.
    static Json Write(const Core::DrinkAudio& v) {
        return Json{{"drink", FieldCodec<Core::EDrink>::Write(v.drink)},
                    {"clips", FieldCodec<Core::QueueAudioClip>::Write(v.clips)}};
    }
    static void Copy(const Core::DrinkAudio& s, Core::DrinkAudio& d, FieldCopier& c) {
        d.drink = s.drink;
        FieldCodec<Core::QueueAudioClip>::Copy(s.clips, d.clips, c);
    }
};

}  // namespace Orvel
