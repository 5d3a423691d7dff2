// Kept while branches that name the old flat path land; use "widgets/tables/CMyListView.h".
#pragma once
#include "widgets/tables/CMyListView.h"
