#include "core/settings/SettingsLog.h"

Q_LOGGING_CATEGORY(lcSettings, "norv.settings")
