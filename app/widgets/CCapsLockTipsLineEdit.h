// Kept while branches that name the old flat path land; use "widgets/editors/CCapsLockTipsLineEdit.h".
#pragma once
#include "widgets/editors/CCapsLockTipsLineEdit.h"
