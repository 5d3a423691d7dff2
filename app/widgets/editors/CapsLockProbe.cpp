#include "widgets/editors/CapsLockProbe.h"

#include <QGuiApplication>

#if defined(NORV_HAVE_X11)
// Xlib's headers define macros (None, Bool, Status ...) that clash with Qt's
// names, so they come last and stay inside this file.
#include <X11/XKBlib.h>
#endif

bool capsLockProbe() {
#if defined(NORV_HAVE_X11)
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return false;
  const Atom capsLock = XInternAtom(display, "Caps Lock", False);
  Bool on = False;
  if (!XkbGetNamedIndicator(display, capsLock, nullptr, &on, nullptr, nullptr)) return false;
  return on;
#else
  return false;
#endif
}
