// The player's logging category ("kelm.player").
#pragma once

#include <QLoggingCategory>

namespace plivex {
Q_DECLARE_LOGGING_CATEGORY(lcPlayer)
}
