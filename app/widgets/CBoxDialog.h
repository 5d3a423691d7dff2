// Kept while branches that name the old flat path land; use "widgets/frames/CBoxDialog.h".
#pragma once
#include "widgets/frames/CBoxDialog.h"
