#include "api/CloudErrors.h"

namespace {
// Engine codes of the cloud failures.
constexpr int kNoFailure = 0;
constexpr int kGeneralFailure = -1;
constexpr int kNetworkFailure = -4;
constexpr int kCommunicationFailure = -5;
constexpr int kWrongPassword = -7;
constexpr int kUnknownAccount = -8;
constexpr int kCloudAccountRefused = -27;
}  // namespace

int cloudErrorToClientError(int cloudResult) {
  switch (cloudResult) {
    case -1: return kNoFailure;
    case 111:
    case -30:
    case -11:
    case -10:
    case -9:
    case -6:
    case -5:
    case -4:
    case -3:
    case -2: return kCommunicationFailure;
    case 3004:
    case -22: return kWrongPassword;
    case 3005: return kCloudAccountRefused;
    case -21: return kUnknownAccount;
    case -12: return kNetworkFailure;
    default: return kGeneralFailure;
  }
}
