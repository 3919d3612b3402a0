/*
 * Registers the probe components and the fake sprite kind, so that scene JSON can create them,
 * fill their fields and call their operations by name. The strings given here are what data and
 * tests look up, so renaming one breaks them even if the C++ member keeps its name.
 */
#include "tests/platform/data/DataProbe.h"

#include "platform/data/AssetCatalogue.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::DataTest {

int FakeSprite::loads = 0;

ORVEL_REGISTER_COMPONENT(DataProbe) {
    type.Field("flag", &DataProbe::flag)
        .Field("count", &DataProbe::count)
        .Field("speed", &DataProbe::speed)
        .Field("label", &DataProbe::label)
        .Field("offset", &DataProbe::offset)
        .Field("point", &DataProbe::point)
        .Field("tint", &DataProbe::tint)
        .Field("mood", &DataProbe::mood)
        .Field("target", &DataProbe::target)
        .Field("buddy", &DataProbe::buddy)
        .Field("pivot", &DataProbe::pivot)
        .Field("listener", &DataProbe::listener)
        .Field("sprite", &DataProbe::sprite)
        .Field("spawn", &DataProbe::spawn)
        .Field("names", &DataProbe::names)
        .Field("targets", &DataProbe::targets)
        .Field("moods", &DataProbe::moods)
        .Field("onTap", &DataProbe::onTap)
        .Field("steps", &DataProbe::steps);
    type.Operation("Ping", &DataProbe::Ping).Operation("Add", &DataProbe::Add).Operation("SetLabel", &DataProbe::SetLabel);
}

// Data can name this type but has no field to set on it.
ORVEL_REGISTER_COMPONENT(FragileProbe) {}

ORVEL_REGISTER_COMPONENT(OtherProbe) { type.Field("weight", &OtherProbe::weight); }

// Inherit brings in "weight", so data can set it on a DerivedProbe as well as "extra".
ORVEL_REGISTER_COMPONENT(DerivedProbe) { type.Inherit<OtherProbe>().Field("extra", &DerivedProbe::extra); }

// Names starting with "Missing" have no file, as a real loader would find.
ORVEL_REGISTER_ASSET_KIND(FakeSprite, "Sprite",
                          [](const AssetRequest& request, std::string& error) -> std::shared_ptr<const FakeSprite> {
                              // Counted before the name is checked, so failed loads show up in the
                              // total too.
                              ++FakeSprite::loads;
                              // Searching backwards from position 0 can match only at the start:
                              // "MissingPlum" fails to load, "PlumMissing" would not.
                              if (request.name.rfind("Missing", 0) == 0) {
                                  error = "no file sprites/" + request.name + ".png";
                                  return nullptr;
                              }
                              return std::make_shared<const FakeSprite>(FakeSprite{request.name});
                          });

}  // namespace Orvel::DataTest
