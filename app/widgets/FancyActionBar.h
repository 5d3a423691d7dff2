// Kept while branches that name the old flat path land; use "widgets/buttons/FancyActionBar.h".
#pragma once
#include "widgets/buttons/FancyActionBar.h"
