// Kept while branches that name the old flat path land; use "widgets/frames/CDialogWidget.h".
#pragma once
#include "widgets/frames/CDialogWidget.h"
