// Kept while branches that name the old flat path land; use "widgets/buttons/CVCenterButton.h".
#pragma once
#include "widgets/buttons/CVCenterButton.h"
