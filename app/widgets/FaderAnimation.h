// Kept while branches that name the old flat path land; use "widgets/frames/FaderAnimation.h".
#pragma once
#include "widgets/frames/FaderAnimation.h"
