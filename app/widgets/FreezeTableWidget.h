// Kept while branches that name the old flat path land; use "widgets/tables/FreezeTableWidget.h".
#pragma once
#include "widgets/tables/FreezeTableWidget.h"
