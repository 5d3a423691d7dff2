// Kept while branches that name the old flat path land; use "widgets/tables/CMyFilterTreeView.h".
#pragma once
#include "widgets/tables/CMyFilterTreeView.h"
