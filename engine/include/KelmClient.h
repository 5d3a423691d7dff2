/*
 * Public interface of the engine library (libKelmClient.so).
 *
 * Conventions shared by every export:
 *  - Results are int unless declared bool. Negative values are errors; which
 *    non-negative value means success is noted per export. Common codes:
 *      1 done / copied, 0 not found or nothing done, -1 bad argument,
 *      -2 unknown device or end of a list, -3 device not logged in,
 *      -7 wrong password, -8 no such user, -6 group missing,
 *      -12 device name exists, -13 address and port taken, -23 no open
 *      window / not playing, -25 not supported, -33 view project name exists,
 *      -37 unknown window, -38 user name exists, -100 device limit reached.
 *  - Records are copied whole into or out of the caller's buffer
 *    (KelmRecords.h). Text arguments are zero-terminated UTF-8.
 *  - Lists are walked with GetFirst.../GetNext... pairs; the cursor belongs to
 *    the store, so one walk of a list may run at a time.
 *  - Window ids below 256 are preview windows, from 256 playback windows
 *    (the whole table: enum KelmPlayWindow).
 *  - Exports that hand work to the engine's threads return at once (mostly 1);
 *    the outcome arrives later through the EngineEventCallback.
 *  - The header is C (C11): standard C headers only. Seven exports take a
 *    QString by value; they sit in a C++-only tail at the end, and the
 *    caller and the engine must use the same Qt library.
 *  - Exports may be called from several threads at once. Only the exports
 *    noted as blocking wait for a device, the configuration library or the
 *    cloud service.
 */
#ifndef KELM_CLIENT_H
#define KELM_CLIENT_H

#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>

#include "KelmRecords.h"

#ifndef KELM_API
#define KELM_API __attribute__((visibility("default")))
#endif

/* Size of the buffer that Kelm_Client_RecordPath and
 * Kelm_Client_AlarmRecordPath fill when reading (terminating zero included). */
#define KELM_FOLDER_BUFFER_SIZE 512

/* Most plan channels that Kelm_Client_GetAllRecordPlanDevices copies. */
#define KELM_MAX_PLAN_CHANNELS 36

/* Play-window numbers: one table for the engine and the program. A window
 * number names the engine's play window that a program surface is registered
 * as (Kelm_Client_CreatePlayWindow) and that a stream plays in. */
enum KelmPlayWindow {
  KELM_WND_LIVE_FIRST = 0,      /* the four live-view pages ... */
  KELM_WND_LIVE_PAGE_SIZE = 64, /* ... 64 windows each: page n uses 64 * n ... */
  KELM_WND_LIVE_PAGES = 4,
  KELM_WND_LIVE_COUNT = 256,     /* ... up to 255 */
  KELM_WND_PLAYBACK_FIRST = 256, /* playback windows */
  KELM_WND_PLAYBACK_LAST = 383,
  KELM_WND_TVWALL_FIRST = 384,        /* the TV-wall decoder display box; the engine's */
  KELM_WND_TVWALL_LAST = 447,         /* windows without a surface start here */
  KELM_WND_ALARM_PREVIEW_FIRST = 449, /* the alarm preview frame */
  KELM_WND_ALARM_PREVIEW_LAST = 457,
  KELM_WND_ALARM_RECORD_FIRST = 458, /* device-alarm recordings of the alarm linkage */
  KELM_WND_ALARM_RECORD_LAST = 489,  /* (at most 32 at once) */
  KELM_WND_CAPTURE = 490,            /* the engine's hidden capture channel */
  KELM_WND_EMAP_FIRST = 491,         /* e-map preview pop-ups: pop-up n uses 491 + n */
  KELM_WND_EMAP_LAST = 506,
  KELM_WND_LAST = 511 /* 448 and 507-511 are unused */
};

/* Result codes shared by the exports (which non-negative value means
 * success is given per export). Some values carry two names because the
 * exports use them for two kinds of answer. */
enum KelmResult {
  KELM_DONE = 1,      /* done; for list and lookup exports a record was copied */
  KELM_NOT_FOUND = 0, /* not found, nothing done, or false */
  /* Bad argument (null pointer, empty or malformed text, count out of
   * range); also the generic failure (cloud account, update check, a short
   * write, a start or stop called from inside the engine's own call). */
  KELM_ERR_BAD_ARGUMENT = -1,
  KELM_ERR_FAILED = -1,
  KELM_ERR_UNKNOWN_DEVICE = -2,         /* unknown device */
  KELM_ERR_END_OF_LIST = -2,            /* no (further) record in a tour or view-project list */
  KELM_ERR_NULL_TARGET = -2,            /* the frame-header exports: no file or buffer */
  KELM_ERR_NOT_LOGGED_IN = -3,          /* the device is not logged in */
  KELM_ERR_CLOUD_NETWORK = -4,          /* cloud account: network failure */
  KELM_ERR_CLOUD_COMMUNICATION = -5,    /* cloud account: communication failure */
  KELM_ERR_GROUP_MISSING = -6,          /* the device's group does not exist */
  KELM_ERR_WRONG_PASSWORD = -7,         /* wrong password */
  KELM_ERR_NO_SUCH_USER = -8,           /* no such user */
  KELM_ERR_DEVICE_NAME_EXISTS = -12,    /* device name already exists */
  KELM_ERR_ADDRESS_TAKEN = -13,         /* address and port belong to another device */
  KELM_ERR_NO_OPEN_WINDOW = -23,        /* no open window in the range; window not playing */
  KELM_ERR_NOT_SUPPORTED = -25,         /* not supported */
  KELM_ERR_CLOUD_REFUSED = -27,         /* cloud account: the service's code 3005 */
  KELM_ERR_PROJECT_NAME_EXISTS = -33,   /* view-project name already exists */
  KELM_ERR_UNKNOWN_WINDOW = -37,        /* unknown window */
  KELM_ERR_USER_EXISTS = -38,           /* user name already exists */
  KELM_ERR_USER_STORE_UNREADABLE = -39, /* a local login: the user store cannot be read (kept as it is) */
  KELM_ERR_DEVICE_LIMIT = -100          /* the device list is full */
};

/* Categories of the engine's events (first argument of EngineEventCallback). */
enum KelmEventCategory {
  KELM_EVENT_DEVICE = 1, /* devices and management: records, login state, talk, reboot, logs, record search */
  KELM_EVENT_REAL_PLAY = 2, /* real-play status of live video */
  KELM_EVENT_MEDIA = 3,  /* windows and media: video shown or closed, snapshots, recording, playback, PTZ */
  KELM_EVENT_CONFIG = 4, /* results of device-configuration requests and upgrade progress */
  KELM_EVENT_TEXT = 7,   /* texts of the engine (store errors) */
  KELM_EVENT_ALARM = 8   /* alarms; the event is the alarm type */
};

/* Events of the engine: category (1 device and management, 2 real play,
 * 3 playback/recording/capture/download/PTZ, 4 configuration results,
 * 7 engine text messages, 8 alarms), event, three integers, a payload
 * pointer valid only during the call, two further words and the user
 * pointer given to Kelm_Client_Init. Called on engine threads, possibly
 * several at once. */
typedef int (*EngineEventCallback)(int category, int event, int a3, int a4, int a5, intptr_t pointer,
                                   intptr_t a7, int a8, void* user);

/* Progress of a playback or download: the window id (playback) or download
 * handle, the position (-1 at the end), two further words (the current time
 * as low and high words where known) and the user pointer. Called on engine
 * threads. */
typedef void (*PlaybackProgressCallback)(int handle, int position, int timeLow, int timeHigh, void* user);

/* One block of captured 16-bit mono PCM (bytes in bytes). The result is not
 * used. Called on the capture thread. */
typedef int (*PcmDataCallback)(short* pcm, int bytes, void* user);

/* On-screen drawing over a live window, called while the window paints: the
 * player port, the QPainter of the window (as void*), the video surface, the
 * picture size, the frame rate and bit rate (kbit/s) measured over the last
 * second, and the user pointer. Called on the GUI thread. */
typedef void (*KelmDrawCallback)(int port, void* painter, void* surface, int width, int height, int frameRate,
                                 int bitRate, void* user);

/* End of a played file: the player port and the user pointer. */
typedef void (*KelmFileEndCallback)(int port, void* user);

/* One entry of a device log export: the entry (valid only during the call),
 * the number of entries of its page (1-128), or -100 for an empty range and
 * -200 once at the end (entry then unused), and the user pointer. An export
 * that cannot finish (the device is unknown or offline, or a page cannot be
 * read) ends with -300 instead of -200. */
typedef void (*DeviceLogExportCallback)(const Kelm_LogInfo* entry, int result, void* user);

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Start and stop --------------------------------------------------- */

/* Starts the engine (once) and stores the callback; clientType 0 the desktop
 * client, 1 the record-plan service. Returns 0; -1 (nothing done) when
 * called from inside an export or the engine's callback. */
KELM_API int Kelm_Client_Init(int unused, EngineEventCallback callback, void* user, int clientType);
/* Stops the engine: refuses further exports (they return their failure
 * value), waits for the exports still running and up to 10 s for a LAN
 * search, then stops every engine thread; no callback follows its return.
 * Returns 0; -1 (nothing done) when called from inside an export or the
 * engine's callback, where it would wait for itself. */
KELM_API int Kelm_Client_UnInit(void);
/* Capability bits of the vendor; 3. */
KELM_API int Kelm_Client_GetVendorCap(void);
/* Capability bits of the platform; 3. */
KELM_API int Kelm_Client_GetPlatformCap(void);

/* ---- Device list and groups ------------------------------------------- */

/* Blocking LAN search merged into the LAN cache; *count in: capacity of
 * buffer, out: records copied. Returns 0. */
KELM_API int Kelm_Client_SearchDevice(Kelm_LanDeviceInfo* buffer, int* count, bool includeKnown,
                                      int searchTime, int searchKind);
/* Copies at most *count groups and sets *count; number copied, -1 bad argument. */
KELM_API int Kelm_Client_GetGroupList(Kelm_DeviceGroupInfo* groups, int* count);
/* Adds a group; the new group id, a negative store error, -1 null name. */
KELM_API int Kelm_Client_AddGroup(const char* name);
/* Renames a group; the store's result, -1 null name. */
KELM_API int Kelm_Client_EditGroup(int32_t groupId, const char* name);
/* Removes a group; true when removed. */
KELM_API bool Kelm_Client_RemoveGroup(int32_t groupId);
/* Not supported; 0. */
KELM_API int Kelm_Client_RemoveGroupByName(const char* name);
/* Copies one group; 1 copied, 0 unknown. */
KELM_API int Kelm_Client_GetGroupInfo(int32_t groupId, Kelm_DeviceGroupInfo* info);
/* Copies the group with that name; 1 copied, 0 unknown. */
KELM_API int Kelm_Client_GetGroupInfoByName(const char* name, Kelm_DeviceGroupInfo* info);
/* Copies at most *count devices of a group and sets *count; number copied, -1 bad argument. */
KELM_API int Kelm_Client_GetLocalDeviceList(int32_t groupId, Kelm_DeviceInfo* devices, int* count);
/* Not supported; -25. */
KELM_API int Kelm_Client_GetCloudDeviceList(intptr_t a1, intptr_t a2);
/* Copies one device; 1 copied, -2 unknown device. */
KELM_API int Kelm_Client_GetDeviceInfo(int32_t deviceId, Kelm_DeviceInfo* info);
/* Copies the device with that cloud key (serial "_" MAC); 1 copied, 0 unknown. */
KELM_API int Kelm_Client_GetDeviceByID(const char* cloudKey, Kelm_DeviceInfo* info);
/* Copies the device with that address; 1 copied, 0 unknown. */
KELM_API int Kelm_Client_GetDeviceByIP(const char* address, Kelm_DeviceInfo* info);
/* Copies the device with that cloud id; 1 copied, 0 unknown. */
KELM_API int Kelm_Client_GetDeviceByCloudID(const char* cloudId, Kelm_DeviceInfo* info);
/* Restarts the device walk and copies the first device; 1 copied, 0 none. */
KELM_API int Kelm_Client_GetFirstDevice(Kelm_DeviceInfo* info, int unused);
/* Copies the next device of the walk; 1 copied, 0 at the end. */
KELM_API int Kelm_Client_GetNextDevice(Kelm_DeviceInfo* info, int unused);
/* Adds a device by cloud key (serial "_" suffix); new id, a store error, -1 bad key, -100 limit, a cloud
 * error. */
KELM_API int Kelm_Client_AddDeviceByID(const char* cloudKey, const char* user, const char* password,
                                       int vendor, const char* name, int32_t groupId);
/* Adds a device by address; new id, a store error, -100 limit. */
KELM_API int Kelm_Client_AddDeviceByIP(const char* address, int port, const char* user, const char* password,
                                       int vendor, const char* name, int32_t groupId, int channelCount,
                                       int deviceType, bool fromLanCache);
/* Adds a device by cloud UUID; new id, a store error, -100 limit. */
KELM_API int Kelm_Client_AddDeviceByUUID(const char* uuid, const char* user, const char* password, int unused,
                                         const char* name, int32_t groupId);
/* Changes user, password and name of the device with that cloud key; 1, 0 unknown key. */
KELM_API int Kelm_Client_EditDeviceByID(const char* cloudKey, const char* user, const char* password,
                                        const char* name, int unused);
/* Edits a device from the record; the store's result, -1 null, 0 unknown, -13 address taken, a cloud error.
 */
KELM_API int Kelm_Client_EditDevice(int32_t deviceId, const Kelm_DeviceInfo* info);
/* Removes a device; the store's result, -2 unknown (cloud account), a cloud error. */
KELM_API int Kelm_Client_RemoveDevice(int32_t deviceId);
/* Removes the device with that cloud key, waiting up to 5 s for its logout; true when removed. */
KELM_API bool Kelm_Client_RemoveDeviceByID(const char* cloudKey);
/* Removes every device; true when done. */
KELM_API bool Kelm_Client_RemoveAllDevice(void);
/* Stores the automatic address-repair switch; 1. */
KELM_API int Kelm_Client_SetAutoModifyIP(bool enable);
/* Sets the login module's address-repair switch; 1, 0 when the engine is not running. */
KELM_API int Kelm_Client_EnableAutoModDeviceIP(bool enable);
/* Blocking: changes a LAN device's address without login; the change's result, 0 or less when the key is
 * unknown. */
KELM_API int Kelm_Client_ModifyIPWithoutLogin(const char* lanKey, const char* address, int port,
                                              const char* mask, const char* gateway, const char* user,
                                              const char* password);
/* Asks for a free address for a device. The engine fills a copy of record taken at the call (the
 * caller's record is never written and may go at once); outcome event (1, 15), whose pointer is the
 * filled record, valid during the callback. Returns 1. */
KELM_API int Kelm_Client_GetAutoGetAddress(int32_t deviceId, Kelm_LanDeviceInfo* record);
/* Changes the address of a device (flag 0: registered device, else LAN list entry); config is copied at
 * the call. Outcome event (1, 16). Returns 1. */
KELM_API int Kelm_Client_ModifyDeviceIP(int32_t deviceId, LanAddressConfig* config, int flag);
/* Not supported; 0. */
KELM_API int Kelm_Client_TestIP(const char* address);
/* Logs a device in (true) or out (false); 1. */
KELM_API int Kelm_Client_DeviceLoginOrLogout(int32_t deviceId, bool login);

/* ---- Users -------------------------------------------------------------- */

/* Restarts the user walk and copies the first user; 1 copied, 0 none or null buffer. */
KELM_API int Kelm_Client_GetFirstUser(Kelm_UserInfo* info);
/* Copies the next user; 1 copied, 0 at the end or null buffer. */
KELM_API int Kelm_Client_GetNextUser(Kelm_UserInfo* info);
/* Adds a local user; the store's result, -1 null argument, -38 name exists. */
KELM_API int Kelm_Client_AddUser(const char* name, const char* password, int rights);
/* Removes a local user; the store's result, -1 null, -8 no such user. */
KELM_API int Kelm_Client_RemoveUser(const char* name);
/* Changes name, password and rights of a user; the store's result, -1 null argument. */
KELM_API int Kelm_Client_EditUser(const char* name, const char* newName, const char* newPassword, int rights);
/* 1 when the logged-in user's rights have bit number `bit`, else 0. */
KELM_API int Kelm_Client_GetUserPower(int bit);
/* True when a user of that name exists. */
KELM_API bool Kelm_Client_CheckUserExist(const char* name);
/* Logs a user in (kind 0 local, 1 cloud, blocking); 1, -8 unknown, -7 wrong password, -39 the user store
 * cannot be read (local), a cloud error, -25 kind 2, 0 other kinds. */
KELM_API int Kelm_Client_UserLogin(const char* name, const char* password, int accountKind, int unused);
/* Copies the logged-in user; 1, -1 null buffer. */
KELM_API int Kelm_Client_GetLoginedUser(Kelm_UserInfo* info);
/* Not supported; -25. */
KELM_API int Kelm_Client_AddDeviceToUser(intptr_t a1, intptr_t a2);
/* Not supported; -25. */
KELM_API int Kelm_Client_RemoveDeviceFromUser(intptr_t a1, intptr_t a2);

/* ---- Tours and view projects ------------------------------------------ */

/* Restarts the tour group walk; 1 copied, -1 null buffer, -2 none. */
KELM_API int Kelm_Client_GetFirstTourGroup(Kelm_TourGroupInfo* info);
/* Next tour group; 1 copied, -1 null buffer, -2 at the end. */
KELM_API int Kelm_Client_GetNextTourGroup(Kelm_TourGroupInfo* info);
/* Copies one tour group; 1, 0 unknown, -1 null buffer. */
KELM_API int Kelm_Client_GetTourGroup(int32_t groupId, Kelm_TourGroupInfo* info);
/* Appends a tour group (its ID is written back); the store's result. */
KELM_API int Kelm_Client_AppendTourGroup(Kelm_TourGroupInfo* info);
/* Replaces a tour group; the store's result. */
KELM_API int Kelm_Client_EditTourGroup(int32_t groupId, const Kelm_TourGroupInfo* info);
/* Removes a tour group and its projects; true when removed. */
KELM_API bool Kelm_Client_RemoveTourGroup(int32_t groupId);
/* Number of tour groups. */
KELM_API int Kelm_Client_GetTourGroupCount(void);
/* Number of tour projects. */
KELM_API int Kelm_Client_GetTourProjectsCount(void);
/* Number of tour projects of a group. */
KELM_API int Kelm_Client_GetTourProjectsCountByGroupID(int32_t groupId);
/* Restarts the tour project walk; 1 copied, -1 null buffer, -2 none. */
KELM_API int Kelm_Client_GetFirstTourProject(Kelm_ProjectInfo* info);
/* Next tour project; 1 copied, -1 null buffer, -2 at the end. */
KELM_API int Kelm_Client_GetNextTourProject(Kelm_ProjectInfo* info);
/* Copies one tour project; 1, 0 unknown, -1 null buffer. */
KELM_API int Kelm_Client_GetTourProject(int32_t projectId, Kelm_ProjectInfo* info);
/* Appends a tour project (its TourIndex is written back); the store's result. */
KELM_API int Kelm_Client_AppendTourProject(Kelm_ProjectInfo* info);
/* Replaces a tour project; the store's result. */
KELM_API int Kelm_Client_EditTourProject(int32_t projectId, const Kelm_ProjectInfo* info);
/* Removes a tour project; true when removed. */
KELM_API bool Kelm_Client_RemoveTourProject(int32_t projectId);
/* Starts the tour runner over a group; true when started. */
KELM_API bool Kelm_Client_StartTour(int mode, int32_t groupId);
/* Stops the tour runner; true. */
KELM_API bool Kelm_Client_StopTour(void);
/* 1 while a tour runs, else 0. */
KELM_API int Kelm_Client_IsTouring(void);
/* True while an alarm link holds the windows. */
KELM_API bool Kelm_Client_IsAlarmLinking(void);
/* Not supported; 1. */
KELM_API int Kelm_Client_StartAlarmLink(intptr_t a1);
/* Not supported; 1. */
KELM_API int Kelm_Client_StopAlarmLink(void);
/* Saves the open windows first..first+count-1 as a view project; the store's result, -1 bad argument, -33
 * name exists, -23 no open window. */
KELM_API int Kelm_Client_CreateViewProject(const char* name, int firstWindow, int windowCount);
/* Restarts the view project walk; 1 copied, -1 null buffer, -2 none. */
KELM_API int Kelm_Client_GetFirstViewProject(ViewProjectInfo* info);
/* Next view project; 1 copied, -1 null buffer, -2 at the end. */
KELM_API int Kelm_Client_GetNextViewProject(ViewProjectInfo* info);
/* Copies one view project; 1, 0 unknown, -1 null buffer. */
KELM_API int Kelm_Client_GetViewProject(int32_t projectId, ViewProjectInfo* info);
/* Removes a view project; true when removed. */
KELM_API bool Kelm_Client_RemoveViewProject(int32_t projectId);

/* ---- Live view, sound, talk, local recording, capture ----------------- */

/* Registers a window and its video surface (kind 0 preview, 1 playback; other kinds ignored). Returns 0. */
KELM_API int Kelm_Client_CreatePlayWindow(int windowId, void* surface, int kind);
/* Live video of a channel into a window (closing what it showed unless keep); 1. */
KELM_API int Kelm_Client_StartPreview(int32_t deviceId, int windowId, int channel, int streamType, bool keep);
/* Closes a window's video; 1. */
KELM_API int Kelm_Client_StopPreviewByWnd(int windowId, int source);
/* Closes a channel wherever it is shown; 1. */
KELM_API int Kelm_Client_StopPreview(int32_t deviceId, int channel);
/* Opens channel 0 of every device into the preview windows in order; 1. */
KELM_API int Kelm_Client_StartPreviewAll(int streamType);
/* True while the window plays or is opening. */
KELM_API bool Kelm_Client_IsWindowPlaying(int windowId);
/* Copies the window's device and channel; its open flag (1/0), -1 null pointer, -37 unknown window. */
KELM_API int Kelm_Client_GetWndChannelInfo(int windowId, int32_t* deviceId, int* channel);
/* Digital zoom: shows the source rectangle (0..8192 in both axes) in the window; true when applied. */
KELM_API bool Kelm_Client_DisplayRegion(int windowId, int left, int top, int right, int bottom, int width,
                                        int height, bool enable);
/* Picture size of the window; true when known. */
KELM_API bool Kelm_Client_GetVideoSize(int windowId, int* width, int* height);
/* Snapshot of a window into a file; true when started; result event (3, 2). */
KELM_API bool Kelm_Client_CaptureByWnd(int windowId, int unused, const char* path);
/* Snapshot of a channel into a file; true when started, and then always answered by event (3, 2):
 * with the picture's path once it is written, without one when it failed. A device not logged in is
 * logged in first; a capture asked while the device list is still loading (after the user's login,
 * at every start) fails at once, since no device is known yet. */
KELM_API bool Kelm_Client_CaptureByChannel(int32_t deviceId, int channel, int unused, const char* path,
                                           int option);
/* Stores the snapshot folder; 1, -1 null. */
KELM_API int Kelm_Client_SetCapturePath(const char* folder);
/* Copies the snapshot folder (at most length bytes); 1, -1 bad argument. */
KELM_API int Kelm_Client_GetCapturePath(char* buffer, int length);
/* Not supported; -25. */
KELM_API int Kelm_Client_SaveCaptureInfo(intptr_t a1);
/* Not supported; -25. */
KELM_API int Kelm_Client_QueryCaptureInfo(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5,
                                          intptr_t a6);
/* Starts manual recording of a window (-1 every preview window) into folder; 1, -1 already recording. */
KELM_API int Kelm_Client_StartManualRecord(int windowId, int unused, const char* folder);
/* Stops manual recording of a window (-1 every preview window); 1. */
KELM_API int Kelm_Client_StopManualRecord(int windowId);
/* True when the channel shown in the window is recorded locally. */
KELM_API bool Kelm_Client_isRecording(int windowId);
/* Sets (set true) or reads the record folder; reading needs KELM_FOLDER_BUFFER_SIZE bytes. 1, 0 bad argument.
 */
KELM_API int Kelm_Client_RecordPath(char* buffer, bool set);
/* Sets (set true) or reads the alarm-record folder; reading needs KELM_FOLDER_BUFFER_SIZE bytes. 1, 0 bad
 * argument. */
KELM_API int Kelm_Client_AlarmRecordPath(char* buffer, bool set);
/* Starts recording a channel for a device alarm; 1. */
KELM_API int Kelm_Client_StartDevAlarmRecord(int32_t deviceId, int channel, int alarmType, int a4, int a5,
                                             int a6);
/* Stops recording a channel for a device alarm; 1. */
KELM_API int Kelm_Client_StopDevAlarmRecord(int32_t deviceId, int channel, int alarmType, int value);
/* Starts an alarm recording; 1. */
KELM_API int Kelm_Client_StartAlarmRecord(int a1, int a2, int a3, int a4, int a5);
/* Stops an alarm recording; 1. */
KELM_API int Kelm_Client_StopAlarmRecord(int a1, int a2, int a3, int a4, int a5);
/* Stops every local recording; 1. */
KELM_API int Kelm_Client_StopAllRecord(void);
/* Turns a window's sound on (-1 every preview window); 1. */
KELM_API int Kelm_Client_OpenSound(int windowId);
/* Turns a window's sound off (-1 every preview window); 1. */
KELM_API int Kelm_Client_CloseSound(int windowId);
/* True when the window's sound is on. */
KELM_API bool Kelm_Client_isSounding(int windowId);
/* Copies brightness, contrast, saturation and hue of a window; 0. */
KELM_API int Kelm_Client_GetColorInfo(int windowId, int colors[4]);
/* Sets brightness, contrast, saturation and hue of a window; 0. */
KELM_API int Kelm_Client_SetColorInfo(int windowId, const int colors[4]);
/* PTZ command for the channel shown in a window; 1. */
KELM_API int Kelm_Client_SendPTZCommand(int windowId, int command, int value, int param);
/* Turns the rendering of a window on or off; true when the window exists. */
KELM_API bool Kelm_Client_SetPlayRenderStatus(int windowId, int value, bool flag);
/* Sets the fluency level of the players; the facade's result. */
KELM_API int Kelm_Client_SetFluencylevel(int level);
/* Whether OpenGL rendering is available; the facade's result. */
KELM_API int Kelm_Client_IsSupportOpenGL(void);
/* Switches alarm drawing of a decode channel; 0. */
KELM_API int Kelm_Client_AlarmDraw(int channelIndex);
/* Not supported; 1. */
KELM_API int Kelm_Client_UploadAlarm(intptr_t a1, intptr_t a2);
/* Starts microphone capture (16-bit mono PCM at 8000 Hz) delivered to callback in blocks of blockLength
 * bytes; format may be null. True when started. */
KELM_API bool Kelm_CLient_OpenAudioRecord(PcmDataCallback callback, int bitsPerSample, int sampleRate,
                                          int blockLength, const AudioCaptureFormat* format, void* user,
                                          int vendor);
/* Ends microphone capture; true when stopped. */
KELM_API bool Kelm_CLient_CloseAudioRecord(int vendor);
/* Feeds one audio frame (private frame format) to the talk playback port; the player's result. */
KELM_API int Kelm_CLient_InputAudioData(int port, const char* data, int length);
/* Opens (true) or closes the local talk audio channel; true when done. */
KELM_API bool Kelm_Client_OpenTalk(intptr_t value, bool open);
/* Starts two-way talk with a device channel; 1; outcome event (1, 5): device, channel, result (< 0
   failed) and, last, the microphone capture's player error when that is why (8: no microphone). */
KELM_API int Kelm_Client_StartTalk(int32_t deviceId, int channel);
/* Stops two-way talk; 1; outcome event (1, 6). */
KELM_API int Kelm_Client_StopTalk(int32_t deviceId, int channel);

/* ---- Playback, download and record search ----------------------------- */

/* Plays count record files in a playback window from startTime; 1, -1 null files or count below 1, -37
 * unknown window. Device files (origin 1) play through the device, local ones from the disk. */
KELM_API int Kelm_Client_PlaybackByFile(int windowId, const Kelm_RecordInfo* files, int count,
                                        int64_t startTime, int64_t endTime, PlaybackProgressCallback callback,
                                        void* user);
/* Stops a playback window; 1. */
KELM_API int Kelm_Client_StopPlayback(int windowId);
/* Stops every playback; 1. */
KELM_API int Kelm_Client_StopAllPlayback(void);
/* The window's open flag and its play state in *state; -23 unknown or idle window. */
KELM_API int Kelm_Client_GetPlayStatus(int windowId, int* state);
/* Speed of a playback window (1024 normal); -23 unknown. */
KELM_API int Kelm_Client_GetPlaySpeed(int windowId);
/* Pauses or resumes a playback; true when done. */
KELM_API bool Kelm_Client_PasuePlayback(int windowId);
/* Plays faster; true when done. */
KELM_API bool Kelm_Client_FastPlayback(int windowId);
/* Plays slower; true when done. */
KELM_API bool Kelm_Client_SlowPlayback(int windowId);
/* Seeks a playback to a position; true when done. */
KELM_API bool Kelm_Client_SeekPlayback(int windowId, int position);
/* The window's run state (1 playing, 2 paused, 4 frame by frame, 0 idle) and its play state in *status (2
 * remote, 3 local); 0 and *status untouched for an unknown window. */
KELM_API int Kelm_Client_GetPlaybackStatus(int windowId, int* status);
/* Steps one frame forward; true when done. */
KELM_API bool Kelm_Client_PlaybackNextFrame(int windowId);
/* Steps one frame back; true when done. */
KELM_API bool Kelm_Client_PlaybackPreFrame(int windowId);
/* Downloads the first record file into the download folder; 1 (also for null), -1 when the download folder is
 * too long (255 bytes at most). Progress through events (3, 10) (1000 once, at the end), then its end
 * (finished, failed or stopped) or a busy channel through event (3, 12); the callback is kept with the
 * request. */
KELM_API int Kelm_Client_StartDownloadRecordFile(const Kelm_RecordInfo* files,
                                                 PlaybackProgressCallback callback, void* user);
/* Downloads a time range of a channel into the download folder; 1, -1 null request or a download folder too
 * long (255 bytes at most). Progress through events (3, 11), its end or a busy channel through event (3, 13),
 * as for a download by file. */
KELM_API int Kelm_Client_DownloadByTime(const TimeDownloadRequest* request, PlaybackProgressCallback callback,
                                        void* user);
/* Stops a download by file; 1. */
KELM_API int Kelm_Client_StopDownloadRecordFile(int handle);
/* Stops a download by time; 1. */
KELM_API int Kelm_Client_StopDownloadRecordByTime(int handle);
/* Stores the download folder; 1, -1 null. */
KELM_API int Kelm_Client_SetDownloadPath(const char* folder);
/* Copies the download folder (at most length bytes); 1, -1 bad argument. */
KELM_API int Kelm_Client_GetDownloadPath(char* buffer, int length);
/* Searches a device's record files; 0; each file arrives as event (1, 12). */
KELM_API int Kelm_Client_QueryDeviceRecord(int32_t deviceId, int channel, int64_t startTime, int64_t endTime,
                                           int recordType, int userValue);
/* Searches the local record index, fills at most *count records and sets *count; number of files found, -1
 * bad argument. */
KELM_API int Kelm_Client_QureyLocalRecordByChannel(int32_t deviceId, int channel, int64_t startTime,
                                                   int64_t endTime, int recordType, Kelm_RecordInfo* records,
                                                   int* count);
/* Not supported; 0. */
KELM_API int Kelm_Client_QureyLocalRecordByWnd(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                                               intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8);
/* Not supported; 0. */
KELM_API int Kelm_Client_QureyDeviceRecordByWnd(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                                                intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8);
/* Not supported; 0 when the last two arguments are both non-zero, else -1. */
KELM_API int Kelm_Client_QureyDeviceRecordByChannel(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                                                    intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8,
                                                    intptr_t a9);

/* ---- Device configuration and control --------------------------------- */

/* Reads a configuration record into buffer (kept by the caller until the answer); 1; outcome event (4, 0). */
KELM_API int Kelm_Client_GetDeviceConfig(int32_t deviceId, int channel, int configType, void* buffer,
                                         int size, int flag);
/* Writes a configuration record; 1; outcome event (4, 1). */
KELM_API int Kelm_Client_SetDeviceConfig(int32_t deviceId, int channel, int configType, const void* record,
                                         int size);
/* Blocking: reads the digital-channel record (type 63); the library's result, -1 null record or other type.
 */
KELM_API int Kelm_Client_GetDeviceConfig_V2(int32_t deviceId, int unused, int configType,
                                            DIGIT_CHANNEL_CONFIG_INFO* record, int unused2, int unused3);
/* Blocking: saves the digital-channel record (type 63); the library's result, -1 null record or other type.
 */
KELM_API int Kelm_Client_SetDeviceConfig_V2(int32_t deviceId, int unused, int configType,
                                            const DIGIT_CHANNEL_CONFIG_INFO* record, int unused2);
/* Blocking: typed configuration read straight through the device connection (device by position); the
 * connection's result, -1 null, -2 no device, -3 not logged in, 0 no connection. */
KELM_API int Kelm_Client_DevGetConfig(int devicePosition, int command, void* buffer, int size);
/* Blocking: typed configuration write straight through the device connection; as DevGetConfig. */
KELM_API int Kelm_Client_DevSetConfig(int devicePosition, int command, const void* record, int size);
/* Asks the bit-rate choices of one stream of an encode record; 1; outcome event (4, 3). */
KELM_API int Kelm_Client_GetDeviceEncodeConfigBitRateValue(int32_t deviceId, int unusedChannel, char* record,
                                                           int recordChannel, int streamType, int* buffer);
/* The same after a frame-rate change, with the stream's changed format; 1; outcome event (4, 3). */
KELM_API int Kelm_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(int32_t deviceId, int unusedChannel,
                                                                         char* record, int recordChannel,
                                                                         char* format, int streamType,
                                                                         int* buffer);
/* Searches Wi-Fi networks seen by a device into buffer (4484 bytes); 1. */
KELM_API int Kelm_Client_SearchWifiDevices(int32_t deviceId, int channel, void* buffer);
/* Reads the channel names of a device into buffer; 1; outcome event (4, 4). */
KELM_API int Kelm_Client_GetChannelName(int32_t deviceId, void* buffer);
/* Reads the decoder status of a device into buffer; 1; outcome event (4, 5). */
KELM_API int Kelm_Client_GetDecoderStatus(int32_t deviceId, void* buffer);
/* Sets the fisheye mode of a channel; the facade's result. */
KELM_API int Kelm_Client_SetFishEyeMode(int32_t deviceId, int channel, int mode);
/* Reads the device's status block; the facade's result; outcome event (4, 7). */
KELM_API int Kelm_Client_GetOemDeviceStatusInfo(int32_t deviceId);
/* Copies the device's status block (as the last read left it) into out under
 * the device store's lock; 1 copied, KELM_ERR_UNKNOWN_DEVICE, or
 * KELM_ERR_BAD_ARGUMENT for a null out. Any thread. */
KELM_API int Kelm_Client_CopyOemDeviceStatus(int32_t deviceId, OemDeviceStatusInfo* out);
/* The longest file path a request carries (a by-function text, an upgrade
 * file), in bytes without its terminator; a longer one is refused with
 * KELM_ERR_BAD_ARGUMENT, never cut. */
#define KELM_MAX_REQUEST_PATH 515
/* Reads a configuration by function code into record; the facade's result; outcome event (4, 8). */
KELM_API int Kelm_Client_GetDeviceConfigByFunction(int32_t deviceId, int channel, int functionCode,
                                                   void* record, int subId, int count, const char* text);
/* Writes a configuration by function code; the facade's result; outcome event (4, 9). */
KELM_API int Kelm_Client_SetDeviceConfigByFunction(int32_t deviceId, int channel, int functionCode,
                                                   void* record, int subId, int count, const char* text);
/* Reboots a device; 1; outcome event (1, 7). */
KELM_API int Kelm_Client_RebootDevice(int32_t deviceId);
/* Sets the device's time from this PC; 1. */
KELM_API int Kelm_Client_SycDeviceTime(int32_t deviceId);
/* PTZ command by device and channel; 1. */
KELM_API int Kelm_Client_SendPTZCtrl(int32_t deviceId, int channel, int command, int parameter, int spare);
/* Starts a firmware upgrade of a device; 1; progress as events (4, 10). */
KELM_API int Kelm_Client_StartDeviceUpgrade(int32_t deviceId, const char* filePath, int value, int mode);
/* Upgrades count devices one after the other; the first start's result; progress as events (4, 10). */
KELM_API int Kelm_Client_StartDeviceBatchUpgrade(const char* filePath, int value, const int32_t* deviceIds,
                                                 int count);
/* Not supported; 0. */
KELM_API int Kelm_Client_GetAlarmArmConfig(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4);
/* Not supported; 0. */
KELM_API int Kelm_Client_SetAlarmArmConfig(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4);

/* ---- Record settings, record plans and alarm settings ----------------- */

/* Stores the local recording settings and saves them for the user; 1. */
KELM_API int Kelm_Client_SetRecordSettings(const LocalRecordSettings* settings);
/* Copies the local recording settings; 1, 0 null. */
KELM_API int Kelm_Client_GetRecordSettings(LocalRecordSettings* settings);
/* Stores or changes the record plan of the record's window; 1. */
KELM_API int Kelm_Client_SetRecordPlan(const WindowRecordPlan* plan);
/* Copies the record plan of a window; 1, -1 no plan, -2 empty entry. */
KELM_API int Kelm_Client_GetRecordPlan(int windowId, WindowRecordPlan* plan);
/* Sets the alarm settings of the channel shown in a window (device and channel written into settings); 1, -1
 * unknown window. */
KELM_API int Kelm_Client_SetAlarmSettings(int windowId, ChannelAlarmSettings* settings);
/* Copies the alarm settings of the channel shown in a window; 1, -1 no entry, -2 null record or unknown
 * window. */
KELM_API int Kelm_Client_GetAlarmSettings(int windowId, ChannelAlarmSettings* settings);
/* Copies the alarm settings of a device channel; the data centre's result. */
KELM_API int Kelm_Client_GetDeviceAlarmSettingConfig(int32_t deviceId, int channel,
                                                     ChannelAlarmSettings* settings);
/* Stores the alarm settings of a device channel; the data centre's result. */
KELM_API int Kelm_Client_SetDeviceAlarmSettingConfig(int32_t deviceId, int channel,
                                                     const ChannelAlarmSettings* settings);
/* Adds or replaces a plan channel; 1 stored, 0 failed. */
KELM_API int Kelm_Client_AddRecordPlanDevice(Kelm_RecordPlanDevice device);
/* Frees the slot of a plan channel; 1. */
KELM_API int Kelm_Client_RemoveRecordPlanDevice(Kelm_RecordPlanDevice device);
/* Copies the plan channels into an array of KELM_MAX_PLAN_CHANNELS records; the number copied. */
KELM_API int Kelm_Client_GetAllRecordPlanDevices(Kelm_RecordPlanDevice* devices, int unused);
/* Stores the week plan of a plan channel; 1. */
KELM_API int Kelm_Client_AddRecordPlanTime(const Kelm_RecordPlanTime* plan);
/* Removes the week plan of a plan channel; 1. */
KELM_API int Kelm_Client_RemoveRecordPlanTime(int32_t deviceId, int channel);
/* Copies the week plan of a plan channel; 1 found, 0 not found. */
KELM_API int Kelm_Client_GetRecordPlanTimeByIDandChannel(Kelm_RecordPlanTime* plan, int32_t deviceId,
                                                         int channel);
/* Not supported; 0. */
KELM_API int Kelm_Client_WriteLocalLogInfo(Kelm_LogInfo info);

/* ---- Other --------------------------------------------------------------- */

/* Registers a program callback (kind 0: draw callback of live page index 0-3); 1. */
KELM_API int Kelm_Client_RegisterAllCallback(int kind, int index, KelmDrawCallback function, void* user);
/* Blocking: asks the update service for a new version (info->Version holds the current one); the reply's
 * result word, -1 failure. */
KELM_API int Kelm_Client_CheckUpdara(Kelm_UpdateInfo* info);
/* The two frame-header exports need no running engine. An audio frame
 * (type 2) may be at most 65535 bytes long, the reach of its header's length
 * field. */
/* Writes the private frame header of a frame and its length payload bytes to
 * file; 1, -2 null file, -1 bad frame (null record or payload, negative
 * length, audio too long) or a short write. */
KELM_API int AddPrivateHead(StreamFrameInfo* info, int frameType, int length, FILE* file);
/* Copies the private frame header and the payload into buffer (header size +
 * length bytes); 1, -2 null buffer, -1 bad frame. */
KELM_API int AddPrivateHead1(StreamFrameInfo* info, char* buffer, int frameType, int length);

/* ---- Alarm links, backup plan, face results and log upload -------------- */

/* The alarm-link and backup exports work on the logged-in user's files
 * (alarmlink.xml, backup.xml, backupPeriod.xml in the user's data folder),
 * which the start-up load reads after each login. A change is written to the
 * file at once; when the file cannot be written nothing changes. Results
 * beyond the common codes: -101 no user is logged in, -102 the file could
 * not be written. Counts given with a buffer are the buffer's capacity on
 * entry and the number of records copied on return. */

/* Most policies one alarm-link record may hold. */
#define KELM_MAX_ALARM_LINK_POLICIES 256

/* Alarm kinds of the alarm-link store (its own numbering). */
enum KelmAlarmLinkKind {
  KELM_ALARM_LINK_SENSOR = 0, /* external alarm input */
  KELM_ALARM_LINK_MOTION = 1, /* motion detection */
  KELM_ALARM_LINK_BLIND = 2,  /* video blind */
  KELM_ALARM_LINK_LOSS = 3    /* video loss */
};

/* What the client does on one alarm kind of one channel (16 bytes). */
typedef struct Kelm_AlarmLinkKind {
  int16_t Kind;        /* 0   KelmAlarmLinkKind */
  int16_t Emap;        /* 2   show on the electronic map */
  int16_t Capture;     /* 4   capture a picture */
  int16_t Sound;       /* 6   play the alarm sound */
  int16_t AlarmRecord; /* 8   record on alarm */
  int16_t TimeBefore;  /* 10  recorded before the alarm; 10 for a new record */
  int16_t TimeAfter;   /* 12  recorded after the alarm; 60 for a new record */
  int16_t Reserved;    /* 14 */
} Kelm_AlarmLinkKind;
KELM_STATIC_ASSERT(sizeof(Kelm_AlarmLinkKind) == 16, "Kelm_AlarmLinkKind must be 16 bytes");

/* A further channel shown on the alarm (20 bytes). */
typedef struct Kelm_AlarmLinkPolicy {
  uint32_t DevID;         /* 0 */
  int16_t Channel;        /* 4 */
  int16_t Prepoint;       /* 6   preset point */
  int16_t Window;         /* 8 */
  int16_t DecoderChanner; /* 10  decoder output channel */
  int32_t StayTime;       /* 12 */
  uint32_t Decoder;       /* 16 */
} Kelm_AlarmLinkPolicy;
KELM_STATIC_ASSERT(sizeof(Kelm_AlarmLinkPolicy) == 20, "Kelm_AlarmLinkPolicy must be 20 bytes");

/* The global setting of one alarm kind (264 bytes). */
typedef struct Kelm_AlarmSetItem {
  int16_t Kind;        /* 0   KelmAlarmLinkKind */
  int16_t Enable;      /* 2 */
  int16_t Sound;       /* 4 */
  int16_t Capture;     /* 6 */
  char SoundPath[256]; /* 8   UTF-8, zero-terminated */
} Kelm_AlarmSetItem;
KELM_STATIC_ASSERT(sizeof(Kelm_AlarmSetItem) == 264, "Kelm_AlarmSetItem must be 264 bytes");

/* Copies the alarm-link record of a kind on a device channel and at most
 * *count of its policies; 1 copied, 0 none, -1 bad argument (null record,
 * kind outside 0-3, negative ids, a channel outside 16 bits, a negative
 * count, no policy buffer for a positive count). */
KELM_API int Kelm_Client_GetAlarmLink(int32_t deviceId, int channel, int channelType, int kind,
                                      Kelm_AlarmLinkKind* record, Kelm_AlarmLinkPolicy* policies, int* count);
/* Stores the record (its Kind names the alarm kind) with count policies,
 * replacing the one there; 1, -1 bad argument (also more than
 * KELM_MAX_ALARM_LINK_POLICIES policies), -101, -102. */
KELM_API int Kelm_Client_SetAlarmLink(int32_t deviceId, int channel, int channelType,
                                      const Kelm_AlarmLinkKind* record, const Kelm_AlarmLinkPolicy* policies,
                                      int count);
/* Removes the record of a kind (-1: every kind, the whole entry) of a device
 * channel; 1 removed, 0 none, -1 bad argument, -101, -102. */
KELM_API int Kelm_Client_RemoveAlarmLink(int32_t deviceId, int channel, int channelType, int kind);
/* Copies the global setting of an alarm kind; 1, 0 none, -1 bad argument. */
KELM_API int Kelm_Client_GetAlarmSetItem(int kind, Kelm_AlarmSetItem* item);
/* Stores the global setting of item->Kind; 1, -1 bad argument, -101, -102. */
KELM_API int Kelm_Client_SetAlarmSetItem(const Kelm_AlarmSetItem* item);

/* Most channels, disks or periods of a backup set-up. */
#define KELM_MAX_BACKUP_ENTRIES 4096

/* The backup set-up's own values (272 bytes). */
typedef struct Kelm_BackupPlan {
  char Name[256];         /* 0   UTF-8, zero-terminated */
  int32_t PacketTime;     /* 256 15 for a new set-up */
  int32_t Cover;          /* 260 overwrite: 0 or 1 */
  int32_t Reservetime;    /* 264 5 for a new set-up */
  int32_t Linkpackettime; /* 268 1 for a new set-up */
} Kelm_BackupPlan;
KELM_STATIC_ASSERT(sizeof(Kelm_BackupPlan) == 272, "Kelm_BackupPlan must be 272 bytes");

/* A channel to back up (48 bytes). */
typedef struct Kelm_BackupChannel {
  int32_t DevID;       /* 0 */
  int32_t ChannelNo;   /* 4 */
  int32_t ChannelType; /* 8 */
  char Name[36];       /* 12  UTF-8, zero-terminated */
} Kelm_BackupChannel;
KELM_STATIC_ASSERT(sizeof(Kelm_BackupChannel) == 48, "Kelm_BackupChannel must be 48 bytes");

/* One period of the backup week schedule (16 bytes). */
typedef struct Kelm_BackupPeriod {
  int32_t WeekNo;    /* 0   the week entry it belongs to */
  int32_t Status;    /* 4 */
  int32_t StartTime; /* 8 */
  int32_t EndTime;   /* 12 */
} Kelm_BackupPeriod;
KELM_STATIC_ASSERT(sizeof(Kelm_BackupPeriod) == 16, "Kelm_BackupPeriod must be 16 bytes");

/* Copies the backup set-up, at most *channelCount channels and *diskCount
 * disk ids (a null count copies none); 1, -1 bad argument (null plan, a
 * negative count, no buffer for a positive count). */
KELM_API int Kelm_Client_GetBackupPlan(Kelm_BackupPlan* plan, Kelm_BackupChannel* channels, int* channelCount,
                                       int32_t* disks, int* diskCount);
/* Replaces the backup set-up with plan, channelCount channels and diskCount
 * disks; 1, -1 bad argument (also a count above KELM_MAX_BACKUP_ENTRIES),
 * -101, -102. */
KELM_API int Kelm_Client_SetBackupPlan(const Kelm_BackupPlan* plan, const Kelm_BackupChannel* channels,
                                       int channelCount, const int32_t* disks, int diskCount);
/* Copies at most *count periods of the week schedule, week after week in
 * the schedule's order; 1, -1 bad argument. */
KELM_API int Kelm_Client_GetBackupPeriods(Kelm_BackupPeriod* periods, int* count);
/* Replaces the week schedule: one week entry per WeekNo, in the order of
 * first appearance, holding its periods in array order; 1, -1, -101, -102. */
KELM_API int Kelm_Client_SetBackupPeriods(const Kelm_BackupPeriod* periods, int count);

/* Queues count face-detection results of the logged-in user for
 * aiface.db (the table of the day on which each is stored); the number
 * queued (fewer when the queue is full), -1 bad argument (null records, a
 * count below 1), -101 no user is logged in. */
KELM_API int Kelm_Client_AddAiFaceInfo(const Kelm_AIFaceInfo_CV_Face* faces, int count);
/* Copies at most *count stored results of a day, oldest first (their Data
 * bytes are not stored and come back zero); 1 and the number copied in
 * *count, -1 bad argument (also a date that does not exist), -101 no user is
 * logged in, -102 the file cannot be read. Results queued before the call
 * are stored first. */
KELM_API int Kelm_Client_QueryAiFaceInfo(int year, int month, int day, Kelm_AIFaceInfo_CV_Face* faces,
                                         int* count);

/* Called with the text of an upload's warning (UTF-8; "send failed", "can
 * not creat log.txt", "Upload failed", "Connect failed"), on the uploading
 * thread. */
typedef void (*KelmUploadWarningCallback)(const char* text, void* user);
/* Blocking: sends message to the log server at host (an IPv4 or IPv6
 * address) and port (decimal text), waits for an answer line holding "1"
 * after its first character, resends up to 3 times on another answer and
 * connects again up to 3 times after an error (each connection 5 s, each
 * answer 10 s at most); records each message and answer in
 * UploadLog/Log.txt of the data folder. 1 uploaded, 0 failed (the warning
 * went to the log and to warning, which may be null), -1 bad argument. */
KELM_API int Kelm_Client_UploadLog(const char* host, const char* port, const char* message,
                                   KelmUploadWarningCallback warning, void* user);

#ifdef __cplusplus
} /* extern "C" */

/* ---- C++ only: exports that take a Qt string ------------------------------ */

#include <QString>

extern "C" {

/* Writes the device list to "devices.backup" in folder; 0 done, -1 failed. */
KELM_API int Kelm_Client_ExportDevicesDB(QString folder);
/* Reads the device list from "devices.backup" in folder; 0 done, -1 failed. */
KELM_API int Kelm_Client_ImportDevicesDB(QString folder);
/* Copies the LAN cache record of a key; 1 copied, 0 unknown. */
KELM_API int Kelm_Client_GetLanDeviceInfo(QString lanKey, Kelm_LanDeviceInfo* info);
/* Converts a recorded stream file to AVI; 1; done as event (3, 26), which carries the source path when
 * reportSource is non-zero. */
KELM_API int Kelm_Client_ChangedRecordFormatFromH264ToAVI(QString source, QString target, int reportSource);
/* Queries a page of a device's log (page 0 new, 1 previous, 2 next); 0 sent or unknown name, -1 device not
 * served; events (1, 10), (1, 11). */
KELM_API int Kelm_Client_QueryDeviceLogInfo(QString deviceName, int reserved, int logType, int64_t beginTime,
                                            int64_t endTime, int page);
/* Exports a device's log range through callback; 0 sent or unknown name, -1 device not served. */
KELM_API int Kelm_Client_ExportDeviceLogInfo(QString deviceName, int reserved, int logType, int64_t beginTime,
                                             int64_t endTime, DeviceLogExportCallback callback, void* user);
/* Clears a device's log; 1 sent, 0 unknown device; outcome event (1, 17). */
KELM_API int Kelm_Client_ClearDevLog(QString deviceName);

} /* extern "C" */
#endif /* __cplusplus */

#endif /* KELM_CLIENT_H */
