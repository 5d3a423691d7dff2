/* The library's header compiles as C (the engine is not its only possible user). */
#include "camlex/CamlexSdk.h"

int camlexHeaderCheck(void) {
  CamlexLanEntry entry;
  CamlexTime time;
  (void)entry;
  (void)time;
  return (int)sizeof(CamlexChannelTable) + CAMLEX_ERR_PASSWORD;
}
