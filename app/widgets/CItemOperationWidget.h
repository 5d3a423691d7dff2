// Kept while branches that name the old flat path land; use "widgets/tables/CItemOperationWidget.h".
#pragma once
#include "widgets/tables/CItemOperationWidget.h"
