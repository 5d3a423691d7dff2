// Kept while branches that name the old flat path land; use "qrcode/QrErrorCorrection.h".
#pragma once
#include "qrcode/QrErrorCorrection.h"
