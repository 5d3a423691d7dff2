// Kept while branches that name the old flat path land; use "widgets/qr/CQREncoder.h".
#pragma once
#include "widgets/qr/CQREncoder.h"
