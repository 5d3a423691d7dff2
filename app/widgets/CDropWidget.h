// Kept while branches that name the old flat path land; use "widgets/frames/CDropWidget.h".
#pragma once
#include "widgets/frames/CDropWidget.h"
