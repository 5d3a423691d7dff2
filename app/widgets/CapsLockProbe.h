// Kept while branches that name the old flat path land; use "widgets/editors/CapsLockProbe.h".
#pragma once
#include "widgets/editors/CapsLockProbe.h"
