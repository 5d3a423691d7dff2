// Kept while branches that name the old flat path land; use "widgets/tables/CMyModeProxyModel.h".
#pragma once
#include "widgets/tables/CMyModeProxyModel.h"
