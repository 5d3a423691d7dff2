// Kept while branches that name the old flat path land; use "widgets/frames/CArrowWidget.h".
#pragma once
#include "widgets/frames/CArrowWidget.h"
