// The configuration module's file transfers report through device SDK
// callbacks: a configuration or log export (types 365, 369, 370) through the
// receive callback, an import (366, 368) and the alarm voice upload (346)
// through the send callback. Each callback turns the SDK's state into the
// read or write notification of its type for the device that holds the
// login handle.
//
// Imports keep their transfer kind per login handle, so two imports to two
// devices at once each report under their own type.
//
// The SDK gets a user word that names this object in a process-wide table;
// a callback that comes after the object has gone finds nothing and does
// nothing, and the destructor waits for callbacks that are running.
//
// Threads: created and destroyed on the module thread; the callbacks run on
// SDK threads.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>

#include "kelmbase/EntryGate.h"

class ConfigModuleContext;

class FileTransferReports {
 public:
  // Transfer kinds (file purposes) of the exports and imports.
  static constexpr int32_t kConfigExport = 2;
  static constexpr int32_t kCameraConfigExport = 5;
  static constexpr int32_t kCameraLogExport = 6;
  static constexpr int32_t kConfigImport = 1;
  static constexpr int32_t kCameraConfigImport = 4;
  // What the callbacks report besides the SDK's codes.
  static constexpr int32_t kTransferDone = 1;
  static constexpr int32_t kTransferFailed = 0;
  static constexpr int32_t kImportRefused = -100;

  explicit FileTransferReports(ConfigModuleContext& context);
  ~FileTransferReports();
  FileTransferReports(const FileTransferReports&) = delete;
  FileTransferReports& operator=(const FileTransferReports&) = delete;

  // The user word the callbacks are registered with.
  void* userWord() const { return m_userWord; }
  // Notes the kind of the import that starts on this login handle.
  void setImportKind(int32_t login, int32_t kind);

  // The SDK's callbacks.
  static void received(int32_t login, int32_t channel, int32_t kind, int32_t status, void* user);
  static void sent(int32_t login, int32_t state, int32_t code, int32_t reserved, void* user);
  static void alarmVoiceSent(int32_t login, int32_t state, int32_t code, int32_t reserved, void* user);

  // The rules the callbacks apply.
  static int32_t receivedResult(int32_t status);
  static int32_t exportType(int32_t kind);
  static int32_t importResult(int32_t state, int32_t code);
  static int32_t importType(int32_t kind);
  static int32_t alarmVoiceResult(int32_t state, int32_t code);

 private:
  // Runs body on the object the user word names, while it lives.
  template <typename Body>
  static void withObject(void* user, Body body);
  // Notification 16 (read, no buffer) or 17 (write) for the device of a login handle.
  void report(int32_t login, int32_t code, int32_t channel, int32_t type, int32_t result);
  int32_t importKind(int32_t login) const;

  ConfigModuleContext& m_context;
  void* m_userWord = nullptr;
  kelmbase::EntryGate m_gate{true};
  mutable std::mutex m_kindMutex;
  std::map<int32_t, int32_t> m_importKinds;
};
