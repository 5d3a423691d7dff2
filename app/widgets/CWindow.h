// Kept while branches that name the old flat path land; use "widgets/frames/CWindow.h".
#pragma once
#include "widgets/frames/CWindow.h"
