/*
 * Checks a loaded place's scene against the rules the places share and returns what is wrong as
 * readable lines. PlaceProblems finds the root object and its Destination, takes the area bounds
 * from it, and hands them to one check after another, which all append to a single Report. A fault
 * found by one check doesn't stop the next, so a run lists as much as it can; without a root or a
 * Destination it ends at once. The intro takes a shorter path and returns before the room, spots,
 * lever and tables are looked at.
 */
#include "tests/app/Places.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/audio/AudioPlayOnActive.h"
#include "core/input/InputMarkers.h"
#include "core/physics/PhysicsRoom.h"
#include "game/travel/Destination.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"
#include "tests/app/SceneQueries.h"

namespace Orvel::App::Testing {
namespace {

// Slack in world units for comparing edges, since scene numbers reach the checks through float
// transforms. A left edge at -10.235 still counts as -10.24, one at -10.22 does not.
constexpr float kTolerance = 0.01f;

// A NaN fails this comparison, so a broken bound is reported rather than let through.
bool Near(float a, float b, float tolerance = kTolerance) { return std::fabs(a - b) <= tolerance; }

// The collected complaints about one place, each line starting with the place's name.
class Report {
public:
    explicit Report(const std::string& place) : place_(place) {}
    template <typename... Parts>
    void Add(const Parts&... parts) {
        // A new stream for each line keeps lines apart; the fold writes the parts in the order
        // given, so numbers and text can be mixed freely.
        std::ostringstream line;
        line << place_ << ": ";
        (line << ... << parts);
        lines_.push_back(line.str());
    }
    // Callable only on an rvalue, because it moves the lines out: callers write
    // std::move(report).Lines() as their last use of the report.
    std::vector<std::string> Lines() && { return std::move(lines_); }

private:
    std::string place_;
    std::vector<std::string> lines_;
};

SceneObject* Child(SceneObject& root, const char* path) { return root.Find(path); }

// Distance from a point to the rail's polyline, in world space.
float DistanceToRail(const EdgeCollider& rail, Vec2 p) {
    const auto& points = rail.Points();
    const Transform& t = rail.GetTransform();
    // With fewer than two points there is no segment and the result stays infinite, so the caller
    // finds the stop off the rail.
    float best = INFINITY;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // The collider's points are in its own space; both ends are transformed before measuring
        // so that the object's position, rotation and scale count.
        const Vec3 a3 = t.TransformPoint({points[i].x, points[i].y, 0});
        const Vec3 b3 = t.TransformPoint({points[i + 1].x, points[i + 1].y, 0});
        const Vec2 a{a3.x, a3.y}, b{b3.x, b3.y};
        const Vec2 ab = b - a;
        const float length2 = ab.x * ab.x + ab.y * ab.y;
        // The share of the way from a to b at which p projects onto the segment; a segment of no
        // length uses its start instead of dividing by zero. For a = (0, 0), b = (4, 0) and p =
        // (6, 0) this is 24 / 16 = 1.5, which the clamp below turns into 1, giving the distance 2
        // to the end b.
        float s = length2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2 : 0;
        s = std::fmin(1.0f, std::fmax(0.0f, s));
        const Vec2 d = p - (a + ab * s);
        best = std::fmin(best, std::sqrt(d.x * d.x + d.y * d.y));
    }
    return best;
}

// Compares x and y only. Depth is left out, and inner may stick out by kTolerance on each side.
bool Covers(const Bounds& outer, const Bounds& inner) {
    return outer.Min().x <= inner.Min().x + kTolerance && outer.Max().x >= inner.Max().x - kTolerance &&
           outer.Min().y <= inner.Min().y + kTolerance && outer.Max().y >= inner.Max().y - kTolerance;
}

void CheckArea(Report& report, const Bounds& area) {
    // A width of zero stands for a missing area. It is reported here once, and the rail, stop and
    // focus checks test the width again so that they don't add complaints that only follow from
    // it.
    if (area.Size().x <= 0) {
        report.Add("no area box (the destination's areaCollider)");
        return;
    }
    if (!Near(area.Min().x, kAreaLeft)) report.Add("area's left edge is at x = ", area.Min().x, ", not ", kAreaLeft);
    if (!Near(area.Min().y, kAreaBottom)) report.Add("area's bottom is at y = ", area.Min().y, ", not ", kAreaBottom);
    if (!Near(area.Size().y, kAreaHeight)) report.Add("area's height is ", area.Size().y, ", not ", kAreaHeight);
    // Unlike the other edges, the width may vary from place to place, with both limits included.
    if (area.Size().x < kMinAreaWidth || area.Size().x > kMaxAreaWidth)
        report.Add("area's width is ", area.Size().x, ", not about 40");
}

// The rail the side-view train runs in on: on the cast layer, from beyond the train's entry to the
// area's right edge (the train leaves by running off its end), with the train stop on it.
void CheckRail(Report& report, const Game::Destination& place, const Bounds& area) {
    const EdgeCollider* rail = place.GetTrack();
    if (!rail) {
        report.Add("no rail (the destination's track)");
        return;
    }
    const int layer = rail->GetObject().Layer();
    if (layer != kRailLayer) report.Add("rail is on layer ", layer, ", not on the rail layer ", kRailLayer);
    const Bounds b = rail->GetBounds();
    if (b.Min().x > kTrainEntryX)
        report.Add("rail starts at x = ", b.Min().x, ", right of the train's entry at ", kTrainEntryX);
    // No slack here: for an area from -10.24 that is 40 wide, the rail must reach at least x =
    // 29.76.
    if (area.Size().x > 0 && b.Max().x < area.Max().x)
        report.Add("rail ends at x = ", b.Max().x, ", before the area's right edge at ", area.Max().x);
    if (!place.trainStop) {
        report.Add("no train stop (the destination's trainStop)");
        return;
    }
    const Vec3 at = place.GetTrainStop();
    // The allowance of 0.05 is wider than kTolerance, so a stop set by hand beside a sloping rail
    // still passes.
    if (DistanceToRail(*rail, {at.x, at.y}) > 0.05f) report.Add("train stop is not on the rail");
    if (area.Size().x > 0 && !area.Contains({at.x, at.y})) report.Add("train stop lies outside the area");
}

void CheckLooks(Report& report, SceneObject& root, const Bounds& area) {
    for (const char* piece : {"Scenery/Sky", "Scenery/Ground"}) {
        SceneObject* object = Child(root, piece);
        SpriteRenderer* look = object ? object->GetComponent<SpriteRenderer>() : nullptr;
        if (!look || !look->sprite) {
            report.Add("no ", piece, " sprite");
            continue;
        }
        if (look->sortingLayerName != "Background") report.Add(piece, " is not drawn on the background layer");
        const Bounds b = look->GetBounds();
        // The box compared against has the area's x range but the piece's own y range, so only the
        // width is tested and the ground needn't be as tall as the area.
        if (!Covers(b, Bounds::FromMinMax({area.Min().x, b.Min().y, 0}, {area.Max().x, b.Max().y, 0})))
            report.Add(piece, " does not span the area's width");
    }
    // The sky must also fill the area's height. A missing sky or sprite is passed over, as the
    // loop above has already reported it.
    if (SceneObject* sky = Child(root, "Scenery/Sky"))
        if (auto* look = sky->GetComponent<SpriteRenderer>(); look && look->sprite && !Covers(look->GetBounds(), area))
            report.Add("Scenery/Sky does not cover the area");
    SceneObject* ambience = Child(root, "Ambience");
    AudioSource* source = ambience ? ambience->GetComponent<AudioSource>() : nullptr;
    if (!source || !source->Clip()) report.Add("no ambience ('Ambience' with an audio source and a clip)");
    else if (!source->Loop()) report.Add("ambience does not loop");
}

// The floor band the figures and toys stand on, in front of the rail and as wide as the area.
const Bounds* CheckRoom(Report& report, const Game::Destination& place, const Bounds& area, Bounds& room) {
    // Fills the caller's room and returns its address, or returns null when there is no room or no
    // box. The later checks take that null as a sign to skip their position tests.
    const Core::PhysicsRoom* physicsRoom = place.physicsRoom.Get();
    const BoxCollider* box = physicsRoom ? physicsRoom->collider.Get() : nullptr;
    if (!physicsRoom || !box) {
        report.Add("no floor room (the destination's physicsRoom, with its box)");
        return nullptr;
    }
    room = box->GetBounds();
    if (!Covers(area, room)) report.Add("floor room reaches outside the area");
    // The floor may fall short of the area by half a unit in total: an area 40 wide needs a room
    // of at least 39.5.
    if (room.Size().x < area.Size().x - 0.5f) report.Add("floor room is narrower than the area");
    // Height on screen doubles as depth on the floor, so a room whose top edge is above the stop's
    // y would reach behind the train.
    if (place.trainStop && room.Max().y > place.GetTrainStop().y) report.Add("floor room reaches behind the rail");
    return &room;
}

void CheckSpots(Report& report, const Game::Destination& place, const Bounds* room) {
    const SceneObject* spots = place.teleportNodeParent ? &place.teleportNodeParent->Owner() : nullptr;
    // Without a parent object the count is 0, which gives the complaint about too few spots; the
    // count is checked even when there is no room to place the spots in.
    const int count = spots ? static_cast<int>(spots->Children().size()) : 0;
    if (count < kMinSpots) report.Add("has ", count, " teleport spots, fewer than ", kMinSpots);
    if (!spots || !room) return;
    for (const auto& spot : spots->Children()) {
        const Vec3 at = spot->GetTransform().Position();
        if (!room->Contains({at.x, at.y})) report.Add("teleport spot '", spot->Name(), "' is off the floor room");
    }
}

// The lever must be among the destination's objects: only they hear that the place was left, and
// a lever that does not would stay pulled for every place.
void CheckLever(Report& report, SceneObject& root, const Game::Destination& place) {
    SceneObject* lever = Child(root, "Lever");
    if (!lever) {
        report.Add("no lever ('Lever')");
        return;
    }
    const bool listed = std::any_of(place.objects.begin(), place.objects.end(),
                                    [&](const Ref<SceneObject>& o) { return o.Get() == lever; });
    if (!listed) report.Add("lever 'Lever' is not among the destination's objects");
    // The cast gives null both for an unset lever and for one that isn't a Component, so the two
    // cases share one complaint. It is needed to reach the object the switch sits on, which must
    // be the same 'Lever' found by name.
    const auto* named = dynamic_cast<const Component*>(place.lever.Get());
    if (!named) report.Add("the destination names no lever (its switch)");
    else if (&named->GetObject() != lever) report.Add("the destination's switch is not on 'Lever'");
    // Touches are cast on the default layer (and on surfaces, which ignore them).
    if (!lever->GetComponent<Collider>() || lever->Layer() != Layers::NameToLayer("Default"))
        report.Add("lever has no touch area on the default layer");
}

// Surfaces toys can be put on: trigger boxes on the surface layer, over the floor room, which
// touches pass through.
void CheckTables(Report& report, SceneObject& root, const Bounds* room) {
    std::vector<Collider*> colliders;
    root.GetComponentsInChildren<Collider>(colliders, true);
    int surfaces = 0;
    for (Collider* c : colliders) {
        if (c->GetObject().Layer() != kSurfaceLayer) continue;
        ++surfaces;
        // The surface is usually a child of the table itself, so the parent's name is the one that
        // helps to find it in the scene.
        const std::string& name = c->GetObject().Parent() ? c->GetObject().Parent()->Name() : c->GetObject().Name();
        if (!c->IsTrigger()) report.Add("table '", name, "' has a solid top");
        if (!c->GetObject().GetComponent<Core::InputIgnoreTarget>()) report.Add("table '", name, "' catches touches");
        const Bounds b = c->GetBounds();
        // Only the middle of the top has to lie within the room's x range; a table may overhang
        // the room's side.
        if (room && (b.center.x < room->Min().x || b.center.x > room->Max().x))
            report.Add("table '", name, "' stands off the floor room");
    }
    if (surfaces == 0) report.Add("has no table (a surface on layer ", kSurfaceLayer, ")");
}

}  // namespace

SceneObject* PlaceRoot(World& world, const std::string& place) { return FindInScenes(world, place); }

Game::Destination* PlaceDestination(World& world, const std::string& place) {
    SceneObject* root = PlaceRoot(world, place);
    return root ? root->GetComponent<Game::Destination>() : nullptr;
}

Bounds PlaceArea(World& world, const std::string& place) {
    const Game::Destination* destination = PlaceDestination(world, place);
    return destination ? destination->GetAreaBounds() : Bounds{};
}

std::vector<std::string> PlaceProblems(World& world, const std::string& place) {
    Report report(place);
    SceneObject* root = PlaceRoot(world, place);
    if (!root) {
        report.Add("no root object named '", place, "'");
        return std::move(report).Lines();
    }
    const Game::Destination* destination = root->GetComponent<Game::Destination>();
    if (!destination) {
        report.Add("no Destination on its root object");
        return std::move(report).Lines();
    }
    if (EnumToName(destination->type) != place)
        report.Add("the destination's type is ", EnumToName(destination->type), ", not ", place);
    // The destination's own findings go into the same report and so get the place's name in front.
    for (const std::string& fault : destination->CheckData()) report.Add(fault);
    const Bounds area = destination->GetAreaBounds();
    CheckArea(report, area);
    CheckRail(report, *destination, area);
    CheckLooks(report, *root, area);
    if (const Transform* focus = destination->GetFocusNode(); !focus)
        report.Add("no camera focus node (the destination's focusNode)");
    else if (area.Size().x > 0 && !area.Contains({focus->Position().x, focus->Position().y}))
        report.Add("camera focus node lies outside the area");
    // The two rules are opposite: the intro must not have this component, and other places must. A
    // missing ambience object triggers neither, since CheckLooks reports it.
    const SceneObject* ambience = root->Find("Ambience");
    const bool playsOnItsOwn = ambience && ambience->GetComponent<Core::AudioPlayOnActive>();
    if (place == kIntro && playsOnItsOwn) report.Add("the intro's ambience plays by itself; the intro fades it in");
    if (place != kIntro && ambience && !playsOnItsOwn) report.Add("ambience is not played when the place is on");
    if (place == kIntro) {
        // The intro is never left through the destination's leave, so a room would stay registered.
        if (destination->physicsRoom || root->GetComponentInChildren<Core::PhysicsRoom>(true))
            report.Add("the intro has a floor room");
        // Both the Destination's reference and the object's name are tested, here and for the
        // lever, so a leftover of either kind is caught.
        if (destination->teleportNodeParent || root->Find("Spots")) report.Add("the intro has teleport spots");
        if (destination->lever || root->Find("Lever")) report.Add("the intro has a lever");
        return std::move(report).Lines();
    }
    if (!destination->GetTrainFiller()) report.Add("no train filler on its root to gather the figures on leaving");
    // Declared here because room points into it and is used until the last check.
    Bounds roomBox;
    const Bounds* room = CheckRoom(report, *destination, area, roomBox);
    CheckSpots(report, *destination, room);
    CheckLever(report, *root, *destination);
    CheckTables(report, *root, room);
    return std::move(report).Lines();
}

}  // namespace Orvel::App::Testing
