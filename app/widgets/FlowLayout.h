// Kept while branches that name the old flat path land; use "widgets/layouts/FlowLayout.h".
#pragma once
#include "widgets/layouts/FlowLayout.h"
