// Kept while branches that name the old flat path land; use "widgets/status/LabelColour.h".
#pragma once
#include "widgets/status/LabelColour.h"
