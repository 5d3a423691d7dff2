// Kept while branches that name the old flat path land; use "widgets/messages/FancyMessageBox.h".
#pragma once
#include "widgets/messages/FancyMessageBox.h"
