// Kept while branches that name the old flat path land; use "qrcode/QrMatrix.h".
#pragma once
#include "qrcode/QrMatrix.h"
