/* The cloud client: a flat C interface to the cloud service, which keeps the
 * devices of a cloud account and offers application updates.
 *
 * Conventions
 * - Every call blocks its caller until the service has answered or the
 *   call's deadline (the service's time-out, see JorixCloudClient_Init) has
 *   passed on the monotonic clock; it never blocks for longer. Any thread may
 *   call, several at once; an engine worker thread is the intended caller,
 *   never a GUI thread (the GUI would freeze for up to the time-out).
 * - Each request runs on a private network thread of its own, so the
 *   caller's own event loop (if it has one) is not run during the call. The
 *   process must have a QCoreApplication (or QApplication): without one every
 *   call fails at once with JORIX_CLOUD_ERR_NO_APPLICATION.
 * - A call succeeds with JORIX_CLOUD_OK (1). Every failure is negative: no
 *   call returns 0 or a positive value other than 1, so "result <= 0" is a
 *   failure test that always holds.
 * - With no host set for a service its calls fail at once with
 *   JORIX_CLOUD_ERR_NETWORK, without touching the network.
 * - The service is reached over HTTPS only. Its certificate is verified the
 *   normal way, against the system's certificate authorities plus those added
 *   with JorixCloudClient_AddTrustedCa; a certificate that does not verify
 *   (or names another host) fails the call with JORIX_CLOUD_ERR_TLS.
 * - Texts are UTF-8 and zero-terminated. A text longer than its limit, or not
 *   valid UTF-8, is refused with JORIX_CLOUD_ERR_PARAM: an identifier is never
 *   cut into another one. Texts the service sends back are cut on a UTF-8
 *   character boundary into their fields and always zero-terminated.
 * - Passwords travel only inside the verified TLS channel and never appear
 *   in a log line.
 * - The HTTP interface behind these calls is described in
 *   platform/skylop/README.md. */
#ifndef SKYLOP_JORIX_CLOUD_CLIENT_H
#define SKYLOP_JORIX_CLOUD_CLIENT_H

#include <stdint.h>

#if defined(__GNUC__)
#define JORIX_CLOUD_API __attribute__((visibility("default")))
#else
#define JORIX_CLOUD_API
#endif

#ifdef __cplusplus
#define JORIX_CLOUD_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
extern "C" {
#else
#define JORIX_CLOUD_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

/* ---------------------------------------------------------------- results */
/* The values are chosen so that the engine's table of cloud results sorts
 * each one into its class: -12 network failure; -2..-6, -9..-11, -30
 * communication failure; -21 unknown account; -22 wrong password; the rest
 * a general failure of the cloud account. The service sends the same values
 * in its answers (README.md). */
enum JorixCloudResult {
  JORIX_CLOUD_OK = 1,                    /* the service did what was asked */
  JORIX_CLOUD_ERR_PARAM = -2,            /* bad argument: null, text too long or not UTF-8, bad size */
  JORIX_CLOUD_ERR_NO_APPLICATION = -3,   /* no QCoreApplication in the process */
  JORIX_CLOUD_ERR_HTTP = -4,             /* HTTP status other than 200 (redirects included) */
  JORIX_CLOUD_ERR_BAD_ANSWER = -5,       /* answer not a JSON object, member missing or of the wrong type */
  JORIX_CLOUD_ERR_ANSWER_TOO_LARGE = -6, /* answer body over its limit */
  JORIX_CLOUD_ERR_TIMEOUT = -9,          /* no complete answer before the deadline */
  JORIX_CLOUD_ERR_TLS = -10,             /* TLS handshake failed: certificate not trusted, wrong host */
  JORIX_CLOUD_ERR_CONNECTION = -11,      /* connection closed or broken before the answer was complete */
  JORIX_CLOUD_ERR_NETWORK = -12,         /* no host set, host not found, connection refused */
  JORIX_CLOUD_ERR_NO_ACCOUNT = -21,      /* the service does not know the account */
  JORIX_CLOUD_ERR_PASSWORD = -22,        /* the account's password is wrong */
  JORIX_CLOUD_ERR_INTERNAL = -30,        /* the client could not run the request (thread, memory) */
  JORIX_CLOUD_ERR_DEVICE_TAKEN = -40,    /* add: the device belongs to another account */
  JORIX_CLOUD_ERR_DEVICE_UNKNOWN = -41,  /* change, delete: the device is not on this account */
  JORIX_CLOUD_ERR_REFUSED = -42          /* the service refused for a reason not listed here */
};

/* The two services a host is set for. Each keeps its own host, port and
 * time-out, so an update check never redirects the account calls. */
enum JorixCloudService {
  JORIX_CLOUD_SERVICE_ACCOUNT = 0, /* AddDevice, ChangeDevInfo, DeleteDevice */
  JORIX_CLOUD_SERVICE_UPDATE = 1   /* TestUpdate */
};

enum {
  /* Port when neither the port argument nor the host text gives one: HTTPS. */
  JORIX_CLOUD_DEFAULT_PORT = 443,
  /* Whole deadline of a call when none is set: the engine's own choice for the
   * update check; a distant service answers well within it, and an engine
   * worker is not held for long when it does not. */
  JORIX_CLOUD_DEFAULT_TIMEOUT_MS = 5000,
  /* Shorter time-outs are raised to this: below it a loaded machine may not
   * finish even a loopback TLS handshake, so every call would fail. */
  JORIX_CLOUD_MIN_TIMEOUT_MS = 100,
  /* Longer time-outs are cut to this: a worker blocked on the cloud must come
   * back within a minute whatever a setting says. */
  JORIX_CLOUD_MAX_TIMEOUT_MS = 60000,
  /* Longest host text: the longest DNS name (253) with "https://" and a port. */
  JORIX_CLOUD_MAX_HOST_LEN = 300,
  /* Longest account, serial, name, user and password argument: the engine's
   * 64-byte text fields without their zero. */
  JORIX_CLOUD_MAX_TEXT_LEN = 63,
  /* TestUpdate mode: ask whether a newer version exists (the only mode). */
  JORIX_CLOUD_UPDATE_MODE_CHECK = 1
};

/* ---------------------------------------------------------------- records */
/* One device to register on the account (JorixCloudClient_AddDevice), 256
 * bytes. Each field is a UTF-8 text ending at its first zero or at the end of
 * the field. */
typedef struct JorixCloudDevice {
  char serial[32];   /* 0: cloud serial, not empty */
  char name[64];     /* 32 */
  char reserved[64]; /* 96: not sent */
  char address[32];  /* 160: address text the account shows for the device */
  char port[32];     /* 192: device port as decimal text, 1-65535 */
  char userName[16]; /* 224: the device's user name */
  char password[16]; /* 240: the device's password */
} JorixCloudDevice;
JORIX_CLOUD_STATIC_ASSERT(sizeof(JorixCloudDevice) == 256, "JorixCloudDevice is 256 bytes");

/* The question of JorixCloudClient_TestUpdate, 1188 bytes. */
typedef struct JorixUpdateQuery {
  char version[32];    /* 0: the running application's version */
  char kind[32];       /* 32: product kind text ("1" for this program) */
  char buildDate[32];  /* 64: build date text ("2015-06-23-15") */
  char reserved[1092]; /* 96: not sent */
} JorixUpdateQuery;
JORIX_CLOUD_STATIC_ASSERT(sizeof(JorixUpdateQuery) == 1188, "JorixUpdateQuery is 1188 bytes");

/* The answer of JorixCloudClient_TestUpdate, 71,936 bytes. Texts are empty
 * when no newer version is offered. */
typedef struct JorixUpdateReply {
  char version[32];       /* 0: the offered version */
  char name[128];         /* 32: its name */
  char description[1024]; /* 160: a short description */
  int32_t result;         /* 1184: 1 a newer version is offered, 0 the running one is the newest */
  char url[1024];         /* 1188: where the package can be downloaded */
  char checksum[128];     /* 2212: the package's SHA-256 as hex text */
  char notes[69596];      /* 2340: release notes */
} JorixUpdateReply;
JORIX_CLOUD_STATIC_ASSERT(sizeof(JorixUpdateReply) == 71936, "JorixUpdateReply is 71936 bytes");

/* ------------------------------------------------------------------ calls */
/* Sets the host of one service. host: "name", "name:port", an IPv4 or IPv6
 * address ("[v6]:port" with a port), optionally after "https://"; null or
 * empty clears it (the service's calls then fail fast). port 1-65535
 * overrides a port in the text; 0 keeps the text's port or
 * JORIX_CLOUD_DEFAULT_PORT. timeoutMs is the whole deadline of each call (<= 0:
 * JORIX_CLOUD_DEFAULT_TIMEOUT_MS), kept within JORIX_CLOUD_MIN_TIMEOUT_MS and
 * JORIX_CLOUD_MAX_TIMEOUT_MS. Returns JORIX_CLOUD_OK, or JORIX_CLOUD_ERR_PARAM
 * for an unknown service, a bad port or a host text that is not a host; the
 * service's host is then cleared. Calls already running keep the settings
 * they started with. */
JORIX_CLOUD_API int JorixCloudClient_Init(int service, const char* host, int port, int timeoutMs);

/* Trusts the certificate authorities in pem (one or more PEM certificates,
 * length bytes) in addition to the system's, for every later call of either
 * service. For private deployments and tests; certificate errors are never
 * ignored. Returns the number of certificates added (> 0) or
 * JORIX_CLOUD_ERR_PARAM when pem holds no certificate. */
JORIX_CLOUD_API int JorixCloudClient_AddTrustedCa(const char* pem, uint32_t length);

/* Registers a device on the account (account name and password). */
JORIX_CLOUD_API int JorixCloudClient_AddDevice(const JorixCloudDevice* device, const char* account,
                                               const char* accountPassword);

/* Changes the name and the device login of a device on the account. */
JORIX_CLOUD_API int JorixCloudClient_ChangeDevInfo(const char* serial, const char* name, const char* userName,
                                                   const char* password, const char* account,
                                                   const char* accountPassword);

/* Removes a device from the account. */
JORIX_CLOUD_API int JorixCloudClient_DeleteDevice(const char* serial, const char* account,
                                                  const char* accountPassword);

/* Asks the update service whether a version newer than query->version
 * exists. reply (replySize >= sizeof(JorixUpdateReply)) is zeroed, then
 * filled on success; reply->result says whether an update is offered. mode
 * must be JORIX_CLOUD_UPDATE_MODE_CHECK. */
JORIX_CLOUD_API int JorixCloudClient_TestUpdate(const JorixUpdateQuery* query, JorixUpdateReply* reply,
                                                uint32_t replySize, int mode);

#ifdef __cplusplus
}
#endif

#endif /* SKYLOP_JORIX_CLOUD_CLIENT_H */
