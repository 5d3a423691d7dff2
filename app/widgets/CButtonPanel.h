// Kept while branches that name the old flat path land; use "widgets/buttons/CButtonPanel.h".
#pragma once
#include "widgets/buttons/CButtonPanel.h"
