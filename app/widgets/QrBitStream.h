// Kept while branches that name the old flat path land; use "widgets/qr/QrBitStream.h".
#pragma once
#include "widgets/qr/QrBitStream.h"
