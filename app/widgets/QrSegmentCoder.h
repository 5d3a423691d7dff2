// Kept while branches that name the old flat path land; use "qrcode/QrSegmentCoder.h".
#pragma once
#include "qrcode/QrSegmentCoder.h"
