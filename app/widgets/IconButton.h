// Kept while branches that name the old flat path land; use "widgets/buttons/IconButton.h".
#pragma once
#include "widgets/buttons/IconButton.h"
