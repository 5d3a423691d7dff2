/*
 * Gives widgets one process-wide environment: the installed object, or built-in defaults when
 * there is none.
 */
#include "WidgetEnvironment.h"

#include "kelmconf/KelmPaths.h"
#include "widgets/editors/CapsLockProbe.h"

namespace {
const WidgetEnvironment g_defaults;
const WidgetEnvironment* g_installed = nullptr;  // GUI thread only
}  // namespace

QString WidgetEnvironment::applicationFolder() const { return KelmPaths::resourceDir(); }

// Without an installed environment every device id gets an empty name.
QString WidgetEnvironment::deviceName(int32_t) const { return {}; }

bool WidgetEnvironment::capsLockOn() const { return capsLockProbe(); }

const WidgetEnvironment& WidgetEnvironment::current() { return g_installed ? *g_installed : g_defaults; }

// Only the pointer is kept, so the object must outlive its use; null restores the defaults.
void WidgetEnvironment::install(const WidgetEnvironment* environment) { g_installed = environment; }
