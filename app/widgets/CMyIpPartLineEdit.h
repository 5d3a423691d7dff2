// Kept while branches that name the old flat path land; use "widgets/editors/CMyIpPartLineEdit.h".
#pragma once
#include "widgets/editors/CMyIpPartLineEdit.h"
