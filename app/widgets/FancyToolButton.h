// Kept while branches that name the old flat path land; use "widgets/buttons/FancyToolButton.h".
#pragma once
#include "widgets/buttons/FancyToolButton.h"
