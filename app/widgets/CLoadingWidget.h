// Kept while branches that name the old flat path land; use "widgets/messages/CLoadingWidget.h".
#pragma once
#include "widgets/messages/CLoadingWidget.h"
