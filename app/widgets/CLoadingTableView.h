// Kept while branches that name the old flat path land; use "widgets/tables/CLoadingTableView.h".
#pragma once
#include "widgets/tables/CLoadingTableView.h"
