#include "VornetLog.h"

Q_LOGGING_CATEGORY(lcVornet, "kelm.vornet", QtInfoMsg)
