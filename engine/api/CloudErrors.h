// The engine's result code for a result of the cloud client or the cloud
// account login: the class of failure the program shows (network,
// communication, unknown account, wrong password, ...).
#pragma once

// Every result not listed maps to -1 (a general failure), so a code the
// service adds later is never taken for a success.
int cloudErrorToClientError(int cloudResult);
