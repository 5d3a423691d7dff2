// Kept while branches that name the old flat path land; use "widgets/buttons/CMyToolButton.h".
#pragma once
#include "widgets/buttons/CMyToolButton.h"
