// The encode page as a tab of a camera's parameter container (its "Encode
// Settings"): the media page with its channel chooser hidden, for the
// container that holds it to add at its order.
#pragma once

#include "framework/ConfigPageTable.h"

ConfigPageRow encodeSettingsTab(int containerId, int order);
