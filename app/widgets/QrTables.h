// Kept while branches that name the old flat path land; use "widgets/qr/QrTables.h".
#pragma once
#include "widgets/qr/QrTables.h"
