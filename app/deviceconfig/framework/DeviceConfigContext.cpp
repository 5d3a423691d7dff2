/*
 * Builds the one context on first use; later calls return the same object.
 */
#include "DeviceConfigContext.h"

DeviceConfigContext& DeviceConfigContext::instance() {
  static DeviceConfigContext context;
  return context;
}
