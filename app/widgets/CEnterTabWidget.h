// Kept while branches that name the old flat path land; use "widgets/frames/CEnterTabWidget.h".
#pragma once
#include "widgets/frames/CEnterTabWidget.h"
