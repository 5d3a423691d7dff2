#include "plivex/PlayerLog.h"

namespace plivex {
Q_LOGGING_CATEGORY(lcPlayer, "kelm.player")
}
