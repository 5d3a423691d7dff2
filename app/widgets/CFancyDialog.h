// Kept while branches that name the old flat path land; use "widgets/frames/CFancyDialog.h".
#pragma once
#include "widgets/frames/CFancyDialog.h"
