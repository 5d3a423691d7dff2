// Kept while branches that name the old flat path land; use "widgets/messages/MessageBoxFrame.h".
#pragma once
#include "widgets/messages/MessageBoxFrame.h"
