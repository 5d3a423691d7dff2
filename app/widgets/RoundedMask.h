// Kept while branches that name the old flat path land; use "widgets/frames/RoundedMask.h".
#pragma once
#include "widgets/frames/RoundedMask.h"
