// Kept while branches that name the old flat path land; use "widgets/buttons/CFunToolButton.h".
#pragma once
#include "widgets/buttons/CFunToolButton.h"
