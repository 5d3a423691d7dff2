// Kept while branches that name the old flat path land; use "widgets/frames/CFramelessWidget.h".
#pragma once
#include "widgets/frames/CFramelessWidget.h"
