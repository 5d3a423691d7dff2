// Kept while branches that name the old flat path land; use "widgets/frames/CDrawerBoxItem.h".
#pragma once
#include "widgets/frames/CDrawerBoxItem.h"
