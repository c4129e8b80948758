// Control records the screens' forms add for controls outside their form tables.
#pragma once
#include "StdFormInterface.h"

// A label's record: a static control that follows the form's data state; with
// enablesDependents it also enables or disables the controls that depend on it.
void AddLabelRecord(CStdFormInterface* form, UINT controlId, bool enablesDependents = false);
