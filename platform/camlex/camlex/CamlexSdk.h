/* The ONVIF client library: a flat C interface to ONVIF cameras and recorders.
 *
 * Conventions
 * - Handles (login, real play) are > 0 when valid and never reused while the
 *   library is initialised. A failing call returns <= 0 (0 for flag calls)
 *   and leaves a negative code (CamlexError) for CAMLEX_GetLastError on the
 *   calling thread.
 * - Every call is blocking and may be made from any thread except a GUI
 *   thread; calls for different devices and handles run concurrently. Every
 *   call that talks to a device has a deadline on the monotonic clock (the
 *   connect settings' time-out per request); it never blocks for longer.
 * - Devices are spoken to with SOAP over HTTP (device, media, PTZ and event
 *   services) with WS-UsernameToken password digests; the password is never
 *   sent in clear and never written to any log. Live video comes over RTSP
 *   (RTP interleaved in the RTSP TCP connection) and is handed out frame by
 *   frame in the private frame format (framehead/PrivateFrameHeader.h).
 * - Every reply is untrusted: sizes, counts and texts are bounded and a
 *   malformed, truncated or oversized reply fails the call with
 *   CAMLEX_ERR_BAD_REPLY.
 * - Callbacks run on the library's own threads: data on one thread per real
 *   play, disconnect notices on the keep-alive thread. A callback may call
 *   back into the library (for example stop its own real play).
 * - CAMLEX_Cleanup stops every thread and waits for it; no callback runs after
 *   it returns. Once CAMLEX_RealPlayStop returns, that play's callback is not
 *   running and is never called again (unless the stop came from inside it).
 */
#ifndef CAMLEX_SDK_H
#define CAMLEX_SDK_H

#include <stdint.h>

#include "camlex/CamlexRecords.h"

#if defined(__GNUC__)
#define CAMLEX_API __attribute__((visibility("default")))
#else
#define CAMLEX_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------ error codes */
enum CamlexError {
  CAMLEX_OK = 0,
  CAMLEX_ERR_NOT_INITIALISED = -10000, /* CAMLEX_Init not called */
  CAMLEX_ERR_PARAM = -10002,           /* invalid argument (null pointer, bad size, bad value) */
  CAMLEX_ERR_TIMEOUT = -10005,         /* no answer before the deadline */
  CAMLEX_ERR_BAD_REPLY = -10006,       /* malformed, truncated or oversized reply */
  CAMLEX_ERR_DEVICE_OFFLINE = -10012,  /* connection refused, host unreachable or unknown */
  CAMLEX_ERR_INVALID_HANDLE = -10013,  /* unknown or closed handle */
  CAMLEX_ERR_NO_PROFILE = -10015,      /* the device has no media profile for this channel */
  CAMLEX_ERR_STREAM = -10016,          /* the RTSP stream could not be opened */
  CAMLEX_ERR_NO_RIGHT = -11300,        /* the user may not do this */
  CAMLEX_ERR_PASSWORD = -11301,        /* user name or password refused */
  CAMLEX_ERR_NOT_SUPPORTED = -11404,   /* the device (or ONVIF) does not offer this */
  CAMLEX_ERR_DEVICE_FAULT = -11405     /* the device refused the request (SOAP fault) */
};

/* Info kinds of the data callback's CamlexFrameInfo. */
enum CamlexInfoKind {
  CAMLEX_INFO_PRIVATE_FRAME = 0 /* the buffer holds one whole private-format frame */
};

/* Device kinds (CamlexDeviceInfo.deviceKind). */
enum CamlexDeviceKind {
  CAMLEX_DEVICE_CAMERA = 2,  /* one video source */
  CAMLEX_DEVICE_RECORDER = 3 /* several video sources */
};

/* Vendor word of the LAN entries. */
enum { CAMLEX_VENDOR_ONVIF = 1 };

/* Categories of CAMLEX_GetDeviceConfig and CAMLEX_QueryDevice. */
enum CamlexConfigCategory {
  CAMLEX_CFG_DEVICE_INFO = 0,          /* CamlexDeviceInfo (456 bytes) */
  CAMLEX_CFG_CHANNEL_TABLE = 11,       /* CamlexChannelTable (9860 bytes) */
  CAMLEX_CFG_CHANNEL_LAYOUT_INDEX = 46 /* int32_t: index of the layout in use */
};
enum CamlexQueryCategory {
  CAMLEX_QUERY_ABILITY = 0 /* CamlexDeviceAbility (160 bytes) */
};
/* Layout version of the CamlexDeviceAbility record (last argument of CAMLEX_QueryDevice). */
enum { CAMLEX_ABILITY_VERSION = 4 };

/* PTZ command codes (CamlexPtzCommand.command). Moves run until a call with
 * the stop flag set. */
enum CamlexPtzCode {
  CAMLEX_PTZ_UP = 0,
  CAMLEX_PTZ_DOWN = 1,
  CAMLEX_PTZ_LEFT = 2,
  CAMLEX_PTZ_RIGHT = 3,
  CAMLEX_PTZ_UP_LEFT = 4,
  CAMLEX_PTZ_DOWN_LEFT = 5,
  CAMLEX_PTZ_UP_RIGHT = 6,
  CAMLEX_PTZ_DOWN_RIGHT = 7,
  CAMLEX_PTZ_ZOOM_IN = 8,
  CAMLEX_PTZ_ZOOM_OUT = 9,
  CAMLEX_PTZ_FOCUS_FAR = 10,         /* not supported */
  CAMLEX_PTZ_FOCUS_NEAR = 11,        /* not supported */
  CAMLEX_PTZ_IRIS_OPEN = 12,         /* not supported */
  CAMLEX_PTZ_IRIS_CLOSE = 13,        /* not supported */
  CAMLEX_PTZ_SET_PRESET = 16,        /* p1: preset number */
  CAMLEX_PTZ_CLEAR_PRESET = 17,      /* p1: preset number */
  CAMLEX_PTZ_GOTO_PRESET = 18,       /* p1: preset number */
  CAMLEX_PTZ_ADD_TOUR_POINT = 25,    /* not supported */
  CAMLEX_PTZ_REMOVE_TOUR_POINT = 26, /* not supported */
  CAMLEX_PTZ_CLEAR_TOUR = 27,        /* not supported */
  CAMLEX_PTZ_START_TOUR = 28,        /* not supported */
  CAMLEX_PTZ_STOP_TOUR = 29          /* not supported */
};

/* Device control kinds (CAMLEX_DeviceControl). */
enum CamlexControlKind {
  CAMLEX_CONTROL_REBOOT = 0,    /* no data */
  CAMLEX_CONTROL_CLEAR_LOG = 2, /* not supported: ONVIF has no such call */
  CAMLEX_CONTROL_SET_TIME = 5   /* data: CamlexTime (60 bytes) */
};

/* Reasons of the disconnect callback. */
enum CamlexDisconnectReason {
  CAMLEX_LOST_NO_ANSWER = 1 /* the device stopped answering the keep-alive */
};

/* Defaults. */
enum { CAMLEX_DEFAULT_HTTP_PORT = 80, CAMLEX_DISCOVERY_PORT = 3702 };
#define CAMLEX_DISCOVERY_ADDRESS "239.255.255.250"

/* -------------------------------------------------------------- callbacks */
/* A login whose device stopped answering (once per login). */
typedef void (*CamlexDisconnectCallback)(int32_t login, int32_t reason, int32_t reserved, void* user);
/* One block of stream data; buffer and info are valid only during the call.
 * The return value is not used. */
typedef int (*CamlexRealDataCallback)(int32_t play, const CamlexFrameInfo* info, const uint8_t* buffer,
                                      uint32_t size, void* user);

/* ----------------------------------------------------------------- set-up */
CAMLEX_API int CAMLEX_Init(CamlexDisconnectCallback onDisconnect, void* user); /* non-zero = ok */
CAMLEX_API void CAMLEX_Cleanup(void);
CAMLEX_API int CAMLEX_GetLastError(void);
/* Time-out of each request (connect, send and answer) in ms, and how often a
 * login is tried before it fails. */
CAMLEX_API int CAMLEX_SetConnectSettings(int timeoutMs, int tries);
/* Keep-alive of logged-in devices: a probe every interval; no answer for the
 * time-out means the device is lost (disconnect callback). */
CAMLEX_API int CAMLEX_SetKeepAlive(int intervalMs, int timeoutMs);
/* Where the LAN search sends its probe: an IPv4 multicast or unicast address
 * and port (default CAMLEX_DISCOVERY_ADDRESS, CAMLEX_DISCOVERY_PORT), and the
 * IPv4 address of the interface to send multicast on (null or empty: every
 * multicast-capable interface). */
CAMLEX_API int CAMLEX_SetDiscoveryTarget(const char* address, uint16_t port, const char* interfaceAddress);

/* ------------------------------------------------------------------ login */
/* address: IPv4, IPv6 or host name of the device service (port 0: 80). Checks
 * the credentials and reads the device's services and media profiles. The
 * login handle, or 0 with the code in *error (when not null) and the last error. */
CAMLEX_API int32_t CAMLEX_Login(const char* address, uint16_t port, const char* user, const char* password,
                                int reserved1, int reserved2, int reserved3, int* error);
CAMLEX_API int CAMLEX_Logout(int32_t login);
/* What the login learnt (CamlexConfigCategory); channel -1. > 0 on success. */
CAMLEX_API int CAMLEX_GetDeviceConfig(int32_t login, int category, int channel, void* buffer, uint32_t size);
/* Counts of the device (CamlexQueryCategory); version CAMLEX_ABILITY_VERSION. > 0 on success. */
CAMLEX_API int CAMLEX_QueryDevice(int32_t login, int category, int channel, void* buffer, uint32_t size,
                                  int version);

/* ------------------------------------------------------------------- live */
/* Opens the channel's stream; the real-play handle, or 0. Data arrives on the
 * play's own thread until CAMLEX_RealPlayStop; a stream that breaks is opened
 * again by itself. */
CAMLEX_API int32_t CAMLEX_RealPlayStart(int32_t login, CamlexClientInfo client,
                                        CamlexRealDataCallback callback, void* user);
CAMLEX_API int CAMLEX_RealPlayStop(int32_t play);
/* Asks for a key frame: not offered by ONVIF streams (0, CAMLEX_ERR_NOT_SUPPORTED). */
CAMLEX_API int CAMLEX_ChannelRefresh(int32_t login, int channel, int stream);

/* ---------------------------------------------------------------- control */
/* > 0 on success. stop non-zero ends a move. */
CAMLEX_API int CAMLEX_PtzControl(int32_t login, int channel, CamlexPtzCommand command, int stop);
/* >= 0 on success (CamlexControlKind). */
CAMLEX_API int CAMLEX_DeviceControl(int32_t login, int kind, const void* data, uint32_t size);
/* Event subscription of the device; non-zero on success. */
CAMLEX_API int CAMLEX_AlarmSubscribe(int32_t login);
CAMLEX_API int CAMLEX_AlarmUnsubscribe(int32_t login);

/* -------------------------------------------------------------------- LAN */
/* WS-Discovery probe; collects answers for the time-out. Fills at most
 * capacity entries (zeroed first), *found receives how many. Non-zero when the
 * probe could be sent. */
CAMLEX_API int CAMLEX_SearchDevice(CamlexLanEntry* entries, int capacity, int* found, int timeoutMs);

#ifdef __cplusplus
}
#endif

#endif /* CAMLEX_SDK_H */
