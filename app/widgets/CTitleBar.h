// Kept while branches that name the old flat path land; use "widgets/frames/CTitleBar.h".
#pragma once
#include "widgets/frames/CTitleBar.h"
