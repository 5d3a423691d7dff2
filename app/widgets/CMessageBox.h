// Kept while branches that name the old flat path land; use "widgets/messages/CMessageBox.h".
#pragma once
#include "widgets/messages/CMessageBox.h"
