// Kept while branches that name the old flat path land; use "qrcode/QrBitStream.h".
#pragma once
#include "qrcode/QrBitStream.h"
