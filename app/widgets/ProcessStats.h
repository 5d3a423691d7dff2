// Kept while branches that name the old flat path land; use "widgets/status/ProcessStats.h".
#pragma once
#include "widgets/status/ProcessStats.h"
