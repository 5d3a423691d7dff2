// Kept while branches that name the old flat path land; use "widgets/buttons/EnterButtonLook.h".
#pragma once
#include "widgets/buttons/EnterButtonLook.h"
