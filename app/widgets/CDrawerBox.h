// Kept while branches that name the old flat path land; use "widgets/frames/CDrawerBox.h".
#pragma once
#include "widgets/frames/CDrawerBox.h"
