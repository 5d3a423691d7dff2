// Whether the configuration facade's LAN search is idle. Engine shut-down
// waits (bounded) for a running search before it stops the threads.
#pragma once

bool lanSearchIdle();
// Set by the configuration facade around a search.
void setLanSearchIdle(bool idle);
