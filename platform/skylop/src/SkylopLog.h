// The cloud client's logging category ("kelm.skylop"). No line carries a
// password, an account password or a request or answer body.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSkylop)
