// Kept while branches that name the old flat path land; use "widgets/tables/CMyFilterProxyModel.h".
#pragma once
#include "widgets/tables/CMyFilterProxyModel.h"
