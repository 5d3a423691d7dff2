// Kept while branches that name the old flat path land; use "qrcode/QrTables.h".
#pragma once
#include "qrcode/QrTables.h"
