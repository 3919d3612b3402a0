#pragma once
// Opens the links tapped in the page's texts: a link's id maps to an address set in the scene, and
// the address goes to the engine's checked opener (http and https only). An id without a mapping
// does nothing.
#include <string>
#include <vector>

#include "core/foundation/DataMapping.h"
#include "platform/scene/Component.h"

using LinkNameMapping = Orvel::Core::DataMapping<std::string, std::string>;

class HyperTextLinkOpen : public Orvel::Component {
public:
    std::vector<LinkNameMapping> mappings;

    void OnOpenLink(const std::string& id);

    void OnCreate() override;
    void OnDestroy() override;

private:
    int listener_ = 0;
};
