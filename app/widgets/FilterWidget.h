// Kept while branches that name the old flat path land; use "widgets/editors/FilterWidget.h".
#pragma once
#include "widgets/editors/FilterWidget.h"
