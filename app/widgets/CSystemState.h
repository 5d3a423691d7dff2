// Kept while branches that name the old flat path land; use "widgets/status/CSystemState.h".
#pragma once
#include "widgets/status/CSystemState.h"
