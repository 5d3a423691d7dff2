// The fisheye renderer's logging category ("kelm.domelo").
#pragma once

#include <QLoggingCategory>

namespace domelo {
Q_DECLARE_LOGGING_CATEGORY(lcDomelo)
}
