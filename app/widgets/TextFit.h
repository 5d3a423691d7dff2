// Kept while branches that name the old flat path land; use "widgets/layouts/TextFit.h".
#pragma once
#include "widgets/layouts/TextFit.h"
