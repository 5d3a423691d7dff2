// Kept while branches that name the old flat path land; use "widgets/tables/ScrollBarNames.h".
#pragma once
#include "widgets/tables/ScrollBarNames.h"
