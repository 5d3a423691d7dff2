#include "EventLoopChoice.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

void EventLoopChoice::beforeApplication() {
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
}

bool EventLoopChoice::glibLoop() {
  const QAbstractEventDispatcher* dispatcher =
      QCoreApplication::instance() ? QAbstractEventDispatcher::instance() : nullptr;
  return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}
