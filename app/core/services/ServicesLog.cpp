/*
 * Defines the norv.services category under which the services log.
 */
#include "core/services/ServicesLog.h"

Q_LOGGING_CATEGORY(lcServices, "norv.services")
