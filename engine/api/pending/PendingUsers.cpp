// Exports not yet served: users.
// Each answers "not supported" (-25, or false) until the service named in
// its "pending:" line takes it over and the stub is deleted from here.
#include "KelmClient.h"

