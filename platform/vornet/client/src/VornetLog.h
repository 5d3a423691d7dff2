// The SDK client's logging category ("kelm.vornet"): warnings for malformed
// device messages and failed transfers; debug lines are off unless enabled
// with QT_LOGGING_RULES="kelm.vornet.debug=true". Nothing secret is logged:
// no password, token or request text, only codes, sizes and member names.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcVornet)
