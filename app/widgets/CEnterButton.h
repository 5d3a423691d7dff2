// Kept while branches that name the old flat path land; use "widgets/buttons/CEnterButton.h".
#pragma once
#include "widgets/buttons/CEnterButton.h"
