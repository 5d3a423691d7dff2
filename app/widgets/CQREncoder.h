// Kept while branches that name the old flat path land; use "qrcode/CQREncoder.h".
#pragma once
#include "qrcode/CQREncoder.h"
