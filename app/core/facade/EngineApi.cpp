/*
 * Expands the export list into one assignment per entry, so that every field of the returned table
 * points at the engine's real function.
 */
#include "EngineApi.h"

EngineApi realEngineApi() {
  EngineApi api;
// The leading :: takes the name from the global namespace. Using the address here is what ties the
// program to the library: an export that the library lacks shows up when linking, not at the first
// call.
#define NORV_ENGINE_API_FILL(field, name) api.field = &::name;
  NORV_ENGINE_EXPORTS(NORV_ENGINE_API_FILL)
#undef NORV_ENGINE_API_FILL
  return api;
}
