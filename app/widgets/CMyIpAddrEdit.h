// Kept while branches that name the old flat path land; use "widgets/editors/CMyIpAddrEdit.h".
#pragma once
#include "widgets/editors/CMyIpAddrEdit.h"
