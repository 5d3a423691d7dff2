// The device network SDK: a flat C interface to recorders and cameras.
//
// Conventions
// - Handles (login, real play, voice, playback, download, upgrade) are > 0 when
//   valid. A failing call returns <= 0 (0 for flag calls) and leaves a negative
//   code (KestoError) for KESTO_GetLastError on the calling thread.
// - Every call that talks to a device has a deadline (time-outs in ms, on the
//   monotonic clock). A device that stops answering makes the call fail with
//   KESTO_ERR_TIMEOUT; it never blocks for longer.
// - Callbacks run on the SDK's own threads: media data on one thread per real
//   play, playback or download; message, disconnect, reconnect and voice data on
//   one dispatch thread per SDK instance, in the order the events happened. A
//   callback may call back into the SDK (for example stop its own real play).
// - KESTO_Cleanup stops every thread and waits for it; no callback runs after it
//   returns.
// - Devices speak our framed TCP protocol (vornet/WireProtocol.h): JSON control
//   messages, binary configuration blobs, and media as private-format frames
//   (framehead/PrivateFrameHeader.h).
#pragma once

#include <stdint.h>

#include "vornet/KestoCodes.h"
#include "vornet/KestoCommands.h"
#include "vornet/KestoRecords.h"

#if defined(__GNUC__)
#define KESTO_API __attribute__((visibility("default")))
#else
#define KESTO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// ------------------------------------------------------------------ callbacks
typedef void (*KestoDisconnectCallback)(int32_t login, const char* address, int32_t port, void* user);
typedef void (*KestoReconnectCallback)(int32_t login, int32_t status, int32_t reserved, void* user);
// Returns non-zero when handled; the buffer is valid only during the call.
typedef int (*KestoMessageCallback)(int32_t login, const char* buffer, uint32_t length, void* user,
                                    int32_t kind, int32_t reserved);
typedef int (*KestoRealDataCallback)(int32_t handle, int32_t dataKind, const uint8_t* buffer, uint32_t size,
                                     void* user);
typedef void (*KestoVoiceCallback)(int32_t voice, const uint8_t* buffer, uint32_t length, uint8_t dataKind,
                                   void* user);
// current KESTO_POSITION_END (-1): the playback or download finished;
// KESTO_POSITION_FAILED (-2): it ended with the error in total, reported as
// soon as it happens: KESTO_ERR_FILE_WRITE when a download's file cannot be
// written, KESTO_ERR_CONNECT when the connection ends before the end mark.
typedef void (*KestoPositionCallback)(int32_t handle, int32_t total, int32_t current, void* user);
typedef void (*KestoLanFoundCallback)(const SdkLanEntry* entry, void* user);
typedef void (*KestoUpgradeCallback)(int32_t login, int32_t upgrade, int32_t total, int32_t sent, void* user);
// status 100 = received completely.
typedef void (*KestoRecvFileCallback)(int32_t login, int32_t channel, int32_t kind, int32_t status,
                                      void* user);
// state 1 done, 2 refused with code, 3 connection lost.
typedef void (*KestoSendFileCallback)(int32_t login, int32_t state, int32_t code, int32_t reserved,
                                      void* user);
typedef void (*KestoUploadDataCallback)(int32_t login, int32_t type, const char* data, uint32_t length,
                                        void* user);

// --------------------------------------------------------------------- set-up
KESTO_API int KESTO_Init(KestoDisconnectCallback onDisconnect, void* user);  // non-zero = ok
KESTO_API void KESTO_Cleanup(void);
KESTO_API int KESTO_GetLastError(void);
KESTO_API int KESTO_SkipP2P(int skip);
KESTO_API int KESTO_Encrypt(int flag);
// Registry server for logins by serial or UID: "host" or "host:port" (port 0
// or absent: KESTO_DEFAULT_REGISTRY_PORT unless port is given here).
KESTO_API int KESTO_SetP2PServer(int reserved, const char* address, int port);
KESTO_API int KESTO_SetMessageCallback(KestoMessageCallback callback, void* user);
KESTO_API int KESTO_SetReconnectCallback(KestoReconnectCallback callback, void* user);
KESTO_API int KESTO_SetConnectSettings(int timeoutMs, int tries);
// Keep-alive: a probe every interval; no sign of life for the time-out means the
// connection is lost (disconnect callback). The device drops a session that is
// silent for the time-out as well.
KESTO_API int KESTO_SetKeepAlive(int32_t login, int intervalSeconds, int timeoutSeconds);
KESTO_API int KESTO_SetKeepAliveMs(int32_t login, int intervalMs, int timeoutMs);

// ---------------------------------------------------------------------- login
// address: IPv4, IPv6 or host name (mode 0/1) or serial/UID (mode 2/6, port ignored).
KESTO_API int32_t KESTO_Login(const char* address, uint16_t port, const char* user, const char* password,
                              SdkDeviceInfo* info, int* error, int mode);
// The second login form, used for firmware upgrades.
KESTO_API int32_t KESTO_LoginForUpgrade(const char* address, uint16_t port, const char* user,
                                        const char* password, SdkDeviceInfo* info, int mode, int* error);
KESTO_API int KESTO_Logout(int32_t login);

// ---------------------------------------------------------------------- live
KESTO_API int32_t KESTO_RealPlayStart(int32_t login, const SdkRealPlayClient* client);
KESTO_API int KESTO_SetRealDataCallback(int32_t play, KestoRealDataCallback callback, void* user);
KESTO_API int KESTO_RealPlayStop(int32_t play, int reserved);
// Asks the device to send a key frame next.
KESTO_API int KESTO_ChannelRefresh(int32_t login, int channel, int stream);

// ------------------------------------------------------------- configuration
// Typed configuration: one blob per command and channel (-1 = whole device).
// Returns > 0 on success; *sizeOut receives the device's record size. A
// longer record is cut to size; a shorter one fails the call (KESTO_ERR_PROTOCOL)
// and leaves buffer untouched, the same for the query and the upgrade version.
KESTO_API int KESTO_GetDevConfig(int32_t login, uint32_t command, int channel, void* buffer, uint32_t size,
                                 uint32_t* sizeOut, int timeoutMs);
KESTO_API int KESTO_SetDevConfig(int32_t login, uint32_t command, int channel, const void* buffer,
                                 uint32_t size, int timeoutMs);
KESTO_API int KESTO_GetUpgradeVersionV2(int32_t login, int channel, uint32_t command, void* buffer,
                                        uint32_t size, uint32_t* sizeOut);
// Device query (modes 1, 2, 7); the reply is cut to size.
KESTO_API int KESTO_QueryDevice(int32_t login, void* buffer, uint32_t size, int mode, int timeoutMs);
// JSON configuration. Replies carry the envelope {"Name", "Ret" (100 ok),
// "SessionID", <Name>: ...}. Get returns 1 on success with the reply text
// zero-terminated in buffer and its length in *sizeOut. A reply that does not
// fit whole is never cut: the call fails with KESTO_ERR_PARAM and *sizeOut
// receives the size needed (terminating zero included); the same holds for
// every call below that hands out a reply text.
KESTO_API int KESTO_GetDevConfig_JsonV2(int32_t login, const char* name, int command, int channel,
                                        char* buffer, uint32_t size, uint32_t* sizeOut, int timeoutMs);
KESTO_API int KESTO_SetDevConfig_JsonV2(int32_t login, const char* name, int command, int channel,
                                        const char* data, uint32_t length, int timeoutMs);
// As above, and copies the device's reply text (zero-terminated) into reply;
// a reply that does not fit fails the call (KESTO_ERR_PARAM) after the device
// has taken the write.
KESTO_API int KESTO_SetDevConfig_JsonV2_EX(int32_t login, const char* name, int command, int channel,
                                           const char* data, uint32_t length, char* reply, uint32_t replySize,
                                           int timeoutMs);
KESTO_API int KESTO_GetChannelAbility_Json(int32_t login, const char* name, int channel, char* buffer,
                                           uint32_t size, uint32_t* sizeOut, int timeoutMs);

// -------------------------------------------------------------------- control
KESTO_API int KESTO_PtzControl(int32_t login, int channel, int command, int stop, int speed);
KESTO_API int KESTO_PtzRecord(int32_t login, int channel, const SdkPtzRecord* record);
KESTO_API int KESTO_PtzControlEx(int32_t login, int channel, int command, int p1, int p2, int p3, int stop);
KESTO_API int32_t KESTO_StartVoiceCom(int32_t login, KestoVoiceCallback callback, void* user);
KESTO_API int32_t KESTO_StartVoiceCom_NVR_IPC(int32_t login, int channel, KestoVoiceCallback callback,
                                              void* user);
KESTO_API int KESTO_SendVoiceData(int32_t voice, const uint8_t* buffer, uint32_t length);
KESTO_API int KESTO_StopVoiceCom(int32_t voice);
KESTO_API int KESTO_ControlDevice(int32_t login, int type, int timeoutMs);
KESTO_API int KESTO_SetDeviceTime(int32_t login, const SdkDateTime* time, int reserved);
KESTO_API int KESTO_SubscribeAlarm(int32_t login);
KESTO_API int KESTO_UnsubscribeAlarm(int32_t login);
// One page of the device log into out (size must be at least sizeof(SdkLogResult)):
// at most KESTO_LOG_PAGE_ITEMS items, every text zero-terminated; a page that
// breaks this fails with KESTO_ERR_PROTOCOL.
KESTO_API int KESTO_QueryDeviceLog(int32_t login, const SdkLogCondition* condition, SdkLogResult* out,
                                   uint32_t size, int timeoutMs);

// -------------------------------------------------------------------- records
// At most 64 files per call (fewer when the buffer is smaller); > 0 on success.
// Every file name is zero-terminated; a page that answers more files than
// asked, or a name without its terminating zero (which would match no file),
// fails with KESTO_ERR_PROTOCOL.
KESTO_API int KESTO_FindFile(int32_t login, const SdkFindCondition* condition, SdkFileRecord* buffer,
                             uint32_t size, int* count, int timeoutMs);
KESTO_API int32_t KESTO_PlayBackByFile(int32_t login, const SdkFileRecord* file,
                                       KestoPositionCallback position, KestoRealDataCallback data,
                                       void* user);
KESTO_API int32_t KESTO_PlayBackByTime(int32_t login, const SdkFindCondition* condition,
                                       KestoRealDataCallback data, void* dataUser,
                                       KestoPositionCallback position, void* positionUser);
KESTO_API int KESTO_PlayBackControl(int32_t play, int code, int value, int reserved);
KESTO_API int KESTO_StopPlayBack(int32_t play);
KESTO_API int32_t KESTO_DownloadByFile(int32_t login, const SdkFileRecord* file, const char* path,
                                       KestoPositionCallback position, void* user, int reserved);
// Writes the device's chosen file name into condition->fileName and the file
// under that name into folder. A name that does not fit the field whole, or
// that is not a plain file name, fails the call (KESTO_ERR_PROTOCOL): a cut
// name would name no file. The file is always a new one: while the name is
// taken the SDK numbers it before its ending ("ch01_1700000000_2.h264") and
// writes the name it took; when none fits the field, or the folder takes no
// file, the call fails (KESTO_ERR_FILE_WRITE).
KESTO_API int32_t KESTO_DownloadByTime(int32_t login, SdkFindCondition* condition, const char* folder,
                                       int flag, KestoPositionCallback position, void* user, int reserved);
KESTO_API int KESTO_StopDownload(int32_t download);

// ------------------------------------------------------------------------ LAN
// UDP port the LAN search and the address change talk to (loopback and broadcast).
KESTO_API int KESTO_SetLanSearchPort(int port);
// Entries handed out have every text zero-terminated; an answer whose MAC or
// serial text lacks its terminating zero is dropped (a cut one names another device).
KESTO_API int KESTO_SearchLan(SdkLanEntry* buffer, uint32_t size, uint32_t* bytesOut, int timeoutMs);
KESTO_API int KESTO_SearchLanCallback(KestoLanFoundCallback callback, void* user, int timeoutMs);
// Address change without login (command 20, sub-command 254, SdkNetConfig).
KESTO_API int KESTO_SetConfigOverNet(int command, int subCommand, const void* record, uint32_t size,
                                     int timeoutMs);

// ---------------------------------------------------------------- maintenance
// Upgrade from the firmware file at path; the Ex form asks the device to
// upgrade to the firmware it found online, named by path (at most 127 bytes).
KESTO_API int32_t KESTO_Upgrade(int32_t login, const char* path, int type, KestoUpgradeCallback callback,
                                void* user);
KESTO_API int32_t KESTO_UpgradeEx(int32_t login, const char* path, int type, KestoUpgradeCallback callback,
                                  void* user);
// 1 finished, 2 in progress, 3 failed.
KESTO_API int KESTO_GetUpgradeState(int32_t upgrade);
KESTO_API int KESTO_CloseUpgradeHandle(int32_t upgrade);
KESTO_API int KESTO_SendFileDataToDevice(int32_t login, const char* path, KestoSendFileCallback callback,
                                         void* user);
KESTO_API int KESTO_ExportFileFromDevice(int32_t login, const char* path, uint32_t size, int channel,
                                         int purpose, KestoRecvFileCallback callback, void* user,
                                         int timeoutMs);
// Report streams, keyed by login, type and name (names up to 63 bytes): the
// callback runs on the SDK's callback thread once per report. Starting a
// stream of the same key replaces its callback. Once the stop returns, no
// call of the stream's callback runs or will start (a callback that stops
// its own stream is not waited for).
KESTO_API int KESTO_StartUploadData(int32_t login, int type, KestoUploadDataCallback callback, void* user,
                                    const char* name);
KESTO_API int KESTO_StopUploadData(int32_t login, int type, const char* name);
// Password-recovery exchanges without login.
KESTO_API int KESTO_GetRestorePwdInfo(const char* address, int port, const char* command, char* buffer,
                                      uint32_t size, uint32_t* sizeOut, int reserved);
KESTO_API int KESTO_SetRestorePwdInfo(const char* address, int port, const char* command,
                                      const char* parameter, char* reply, uint32_t replySize,
                                      uint32_t* sizeOut, int reserved);

#ifdef __cplusplus
}
#endif
