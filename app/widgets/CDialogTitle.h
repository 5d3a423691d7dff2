// Kept while branches that name the old flat path land; use "widgets/frames/CDialogTitle.h".
#pragma once
#include "widgets/frames/CDialogTitle.h"
