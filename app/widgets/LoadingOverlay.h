// Kept while branches that name the old flat path land; use "widgets/messages/LoadingOverlay.h".
#pragma once
#include "widgets/messages/LoadingOverlay.h"
