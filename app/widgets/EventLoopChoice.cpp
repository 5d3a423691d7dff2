/*
 * Sets QT_NO_GLIB to 1 unless the environment already defines it.
 */
#include "EventLoopChoice.h"

#include <QByteArray>
#include <QtGlobal>

void EventLoopChoice::beforeApplication() {
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
}
