// The player's one logging category ("kelm.player"), debug lines off unless
// enabled through QT_LOGGING_RULES.
#pragma once

#include <QLoggingCategory>

namespace plivex {
Q_DECLARE_LOGGING_CATEGORY(lcPlayer)
}
