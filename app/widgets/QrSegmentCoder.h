// Kept while branches that name the old flat path land; use "widgets/qr/QrSegmentCoder.h".
#pragma once
#include "widgets/qr/QrSegmentCoder.h"
