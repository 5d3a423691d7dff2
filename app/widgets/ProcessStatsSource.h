// Kept while branches that name the old flat path land; use "widgets/status/ProcessStatsSource.h".
#pragma once
#include "widgets/status/ProcessStatsSource.h"
