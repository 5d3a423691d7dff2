// Kept while branches that name the old flat path land; use "widgets/tables/CItemProcessbarDelegate.h".
#pragma once
#include "widgets/tables/CItemProcessbarDelegate.h"
