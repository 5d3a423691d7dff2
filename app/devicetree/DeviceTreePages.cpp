// The device tree library registers no function page of its own: pages embed
// its panel and read its models.
#include "core/pages/PageRegistry.h"

void registerPages_devicetree(PageRegistry& registry) { (void)registry; }
