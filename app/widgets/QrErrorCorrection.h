// Kept while branches that name the old flat path land; use "widgets/qr/QrErrorCorrection.h".
#pragma once
#include "widgets/qr/QrErrorCorrection.h"
