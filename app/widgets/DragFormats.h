// Kept while branches that name the old flat path land; use "widgets/frames/DragFormats.h".
#pragma once
#include "widgets/frames/DragFormats.h"
