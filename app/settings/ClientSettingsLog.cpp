/*
 * Defines the category object once, so every file including the header logs to it.
 */
#include "ClientSettingsLog.h"

Q_LOGGING_CATEGORY(lcClientSettings, "norvdesk.settings")
