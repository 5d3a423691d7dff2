// Kept while branches that name the old flat path land; use "widgets/editors/CCheckGroupWidget.h".
#pragma once
#include "widgets/editors/CCheckGroupWidget.h"
