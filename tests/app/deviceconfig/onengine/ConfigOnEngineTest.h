// The configuration dialog on the real engine against devicesim, with the
// device models following the engine from the start.
#pragma once

#include "ModelsOnEngineTest.h"

namespace configtest {

using ConfigOnEngineTest = pagetest::ModelsOnEngineTest;

}  // namespace configtest
