// Kept while branches that name the old flat path land; use "widgets/editors/HintLineEdit.h".
#pragma once
#include "widgets/editors/HintLineEdit.h"
