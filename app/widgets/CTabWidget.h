// Kept while branches that name the old flat path land; use "widgets/frames/CTabWidget.h".
#pragma once
#include "widgets/frames/CTabWidget.h"
