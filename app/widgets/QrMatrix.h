// Kept while branches that name the old flat path land; use "widgets/qr/QrMatrix.h".
#pragma once
#include "widgets/qr/QrMatrix.h"
