// Kept while branches that name the old flat path land; use "widgets/buttons/CIconBackgroundButton.h".
#pragma once
#include "widgets/buttons/CIconBackgroundButton.h"
