// Kept while branches that name the old flat path land; use "widgets/editors/OctetValidator.h".
#pragma once
#include "widgets/editors/OctetValidator.h"
