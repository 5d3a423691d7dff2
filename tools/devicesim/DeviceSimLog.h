// devicesim's logging category ("kelm.devicesim"): warnings for requests
// that a client sent malformed (the connection is answered with an error or
// closed; every other client is served on); debug lines are off unless
// enabled with QT_LOGGING_RULES="kelm.devicesim.debug=true". Never a password.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDeviceSim)
