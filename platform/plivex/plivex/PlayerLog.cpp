#include "plivex/PlayerLog.h"

namespace plivex {
// Warnings and above by default; QT_LOGGING_RULES="kelm.player.debug=true" adds the debug lines.
Q_LOGGING_CATEGORY(lcPlayer, "kelm.player", QtInfoMsg)
}  // namespace plivex
