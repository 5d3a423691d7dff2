// Kept while branches that name the old flat path land; use "widgets/frames/ScreenPlacement.h".
#pragma once
#include "widgets/frames/ScreenPlacement.h"
