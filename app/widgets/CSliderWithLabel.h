// Kept while branches that name the old flat path land; use "widgets/editors/CSliderWithLabel.h".
#pragma once
#include "widgets/editors/CSliderWithLabel.h"
