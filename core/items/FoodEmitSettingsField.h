/*
 * Reads, writes and copies the crumb settings of a bite as one scene data record. Read fills a
 * working copy, sending each key to a helper that checks the value's form and range, and then
 * checks the two counts against each other. The caller's settings are replaced in one step at the
 * end, so a refused record leaves them as they were. Each helper does the same on its own small
 * scale.
 */
#pragma once
// The crumbs of a bite in scene data: {"minCount": 2, "maxCount": 5, "color": [1, 0.8, 0.2, 1],
// "size": [0.2, 0.2, 0.2], "lifetime": 1.5}. Counts from 0 to 1000 with maxCount not below
// minCount, colour components from 0 to 1, sizes from 0 to 10, a lifetime from 0 to 60 s.
#include <string>

#include "core/characters/CharacterFoodLinks.h"
#include "core/sprites/RecordField.h"
#include "platform/data/FieldCodec.h"

namespace Orvel {

template <>
struct FieldCodec<Core::EmitSettings> {
    static constexpr FieldKind kKind = FieldKind::List;

    static bool Read(const Json& j, Core::EmitSettings& out, FieldReader& r) {
        // Starting from the present settings lets a record leave keys out: a field not mentioned
        // keeps the value it had.
        Core::EmitSettings s = out;
        bool ok = true;
        const bool known = Core::detail::ReadRecord(
            j, r, "{\"minCount\": ..., \"maxCount\": ..., \"color\": ..., \"size\": ..., \"lifetime\": ...}",
            [&](std::string_view key, const Json& v) {
                if (key == "minCount") ok &= ReadCount(v, "minCount", s.minCount, r);
                else if (key == "maxCount") ok &= ReadCount(v, "maxCount", s.maxCount, r);
                else if (key == "color") ok &= ReadColor(v, s.color, r);
                else if (key == "size") ok &= ReadSize(v, s.size, r);
                else if (key == "lifetime") ok &= ReadLifetime(v, s.lifetime, r);
                else return false;
                // A bad value still answers true here and is noted in ok instead, so that false is
                // left to mean an unknown key.
                return true;
            });
        if (!known || !ok) return false;
        // Compared after the whole record is read, since the keys may come in either order. A
        // record giving just minCount 8 over a present maxCount of 5 is refused.
        if (s.maxCount < s.minCount) {
            r.Error("maxCount " + std::to_string(s.maxCount) + " is below minCount " + std::to_string(s.minCount));
            return false;
        }
        out = s;
        return true;
    }
    static Json Write(const Core::EmitSettings& v) {
        return Json{{"minCount", v.minCount},
                    {"maxCount", v.maxCount},
                    {"color", FieldCodec<Color>::Write(v.color)},
                    {"size", FieldCodec<Vec3>::Write(v.size)},
                    {"lifetime", v.lifetime}};
    }
    static void Copy(const Core::EmitSettings& s, Core::EmitSettings& d, FieldCopier&) { d = s; }

private:
    static bool Refuse(FieldReader& r, const std::string& what) {
        r.Error(what);
        return false;
    }
    static bool ReadCount(const Json& v, const char* name, int& out, FieldReader& r) {
        int n = 0;
        if (!detail::ReadInt(v, n, r)) return false;
        if (n < 0 || n > 1000) return Refuse(r, std::string(name) + " " + std::to_string(n) + " is out of range (from 0 to 1000)");
        out = n;
        return true;
    }
    static bool ReadColor(const Json& v, Color& out, FieldReader& r) {
        Color c = out;
        if (!FieldCodec<Color>::Read(v, c, r)) return false;
        // The range test is written as a negation so that NaN, which fails both comparisons, is
        // refused as well. ReadSize and ReadLifetime do likewise.
        for (float x : {c.r, c.g, c.b, c.a})
            if (!(x >= 0 && x <= 1)) return Refuse(r, "color component " + std::to_string(x) + " is out of range (from 0 to 1)");
        out = c;
        return true;
    }
    static bool ReadSize(const Json& v, Vec3& out, FieldReader& r) {
        Vec3 s = out;
        if (!FieldCodec<Vec3>::Read(v, s, r)) return false;
        for (float x : {s.x, s.y, s.z})
            if (!(x >= 0 && x <= 10)) return Refuse(r, "size component " + std::to_string(x) + " is out of range (from 0 to 10)");
        out = s;
        return true;
    }
    static bool ReadLifetime(const Json& v, float& out, FieldReader& r) {
        float t = 0;
        if (!detail::ReadFloat(v, t, r)) return false;
        if (!(t >= 0 && t <= 60)) return Refuse(r, "lifetime " + std::to_string(t) + " is out of range (from 0 to 60)");
        out = t;
        return true;
    }
};

}  // namespace Orvel
