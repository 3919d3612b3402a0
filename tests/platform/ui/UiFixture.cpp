/*
 * Registers DigitJournal's "Press" so that DigitButton's onClick can name it.
 */
#include "tests/platform/ui/UiFixture.h"

namespace Orvel::testing {

ORVEL_REGISTER_COMPONENT(DigitJournal) { type.Operation("Press", &DigitJournal::Press); }

}  // namespace Orvel::testing
