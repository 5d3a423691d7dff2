// Kept while branches that name the old flat path land; use "widgets/buttons/ClickedLabel.h".
#pragma once
#include "widgets/buttons/ClickedLabel.h"
