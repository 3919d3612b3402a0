/*
 * Registers the touchable world button with its inherited fields and its click action.
 */
#include "shell/parents/MenuWorldButton.h"

#include "platform/data/ComponentRegistry.h"

using namespace Orvel;

ORVEL_REGISTER_COMPONENT(Orvel::Core::MenuWorldButton) {
    type.Inherit<Core::SelectableContent>();
    type.Field("onClickEvent", &Core::MenuWorldButton::onClickEvent);
}
