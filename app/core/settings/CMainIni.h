// The program's settings store over config.ini: the global file of the
// application folder (a cache filled once, on the first getter call, with
// write-through setters and a shut-down set written by saveData) and the
// logged-in user's file under data/users/<user>/ (read and written on every
// call).
//
// Group and key names match without regard to case ("Gui" and "GUI" are one
// group) through the shared INI class, and every write changes only the keys
// written, so the engine and the record-plan service can write other keys of
// the same files at the same time. A missing or malformed value reads as the
// key's default.
//
// Threads: every accessor runs on the GUI thread, except the alarm-category
// flags, the alarm-sound flags and showBitRate, which the engine's threads
// read for every event or overlay: those are atomics, read without a lock or
// a file access. The rest of the cache sits under one mutex, so a stray read
// from another thread is still defined.
#pragma once

#include <QList>
#include <QLocale>
#include <QSize>
#include <QString>

#include "core/settings/LoginAccount.h"

class CMainIni {
 public:
  CMainIni() = delete;

  // The alarm categories the program takes in, each with an on/off flag
  // (AlarmGlobal/<flag key>) and a sound switch.
  enum AlarmCategory {
    MotionDetect,
    VideoLoss,
    BlindDetect,
    IOAlarm,
    VideoAnalyse,
    DiskError,
    HumanDetect,
    DiskFull,
    FaceDetect,
    AlarmCategoryCount
  };

  // One key as written: group, key, value text.
  struct Entry {
    QString group;
    QString key;
    QString value;
  };

  // --- Environment, set by the shell before the first getter ---------------
  // The application folder (default: the data root shared with the engine).
  static void setAppDir(const QString& dir);
  static QString appDir();
  // The available area of the first screen (window sizes are bounded by it;
  // an empty size bounds nothing) and the height of a standard window
  // caption (font sizes are scaled by 22 / this height).
  static void setScreenMetrics(const QSize& availableArea, int captionHeight);
  static QString globalFilePath();

  // --- Cache ----------------------------------------------------------------
  static void loadData();
  static bool isLoaded();
  // Writes the shut-down set (shutdownSet) to the global file, in order.
  static void saveData();
  static QList<Entry> shutdownSet();
  // Forgets the cache and the environment (start values again).
  static void reset();

  // --- GUI ------------------------------------------------------------------
  static bool showTheme();
  static QString theme();
  static void setTheme(const QString& theme);
  // The font family, cut to 255 UTF-8 bytes on a character boundary.
  static QString font();
  static int fontSize();
  static int mainTabBarFunctionButtonSize();
  static int norvMainWidgetArcR();
  static int boxDialogTitleArcR();
  static int boxDialogTitleHeight();
  static int boxDialogTitleTextFontSize();
  static QSize windowSize();
  static void setWindowSize(const QSize& size);
  static QSize minimumWindowSize();
  static bool hasFrame();
  static int windowStatus();
  static bool showWizard();
  static void setShowWizard(bool on);
  static int wizardWaitTime();
  static bool showBitRate();
  static void setShowBitRate(bool on);
  static bool forbidChange();
  static void setForbidChange(bool on);
  static bool autoCapture();
  static void setAutoCapture(bool on);
  static int autoCaptureTime();
  static void setAutoCaptureTime(int seconds);
  static double uiScale() { return 1.0; }
  static float uiScaleF() { return 1.0f; }

  // --- Login (the remembered login) -----------------------------------------
  static LoginAccount loginInfo();
  // Writes Login/username, Login/password (already encoded, or empty) and
  // Login/type, in this order, then updates the cache.
  static void setLoginInfo(const QString& user, const QString& password, int loginType);
  static bool savePassword();
  static void setSavePassword(bool on);
  static bool autoLogin();
  static void setAutoLogin(bool on);

  // --- Local ----------------------------------------------------------------
  static QString language();
  // Writes the name; the locale stays as loaded until the next start.
  static void setLanguage(const QString& language);
  static QLocale locale();
  static bool autoRealPlay();
  static void setAutoRealPlay(bool on);
  static int oneWndTourTime();
  static int searchDeviceTime();
  // Read from the file on every call.
  static int fluencyLevel();
  static void setFluencyLevel(int level);
  static int playbackDownFormat();
  static void setPlaybackDownFormat(int format);
  static bool autoSyncSystemTime();
  static void setAutoSyncSystemTime(bool on);

  // --- AlarmGlobal ----------------------------------------------------------
  // The alarm setters answer whether config.ini was written; the running
  // program takes the value either way.
  static bool alarmEnabled(AlarmCategory category);
  static bool setAlarmEnabled(AlarmCategory category, bool on);
  static bool alarmSound(AlarmCategory category);
  static bool setAlarmSound(AlarmCategory category, bool on);
  static bool motionDetectAlarm() { return alarmEnabled(MotionDetect); }
  static bool videoLossAlarm() { return alarmEnabled(VideoLoss); }
  static bool blindDetectAlarm() { return alarmEnabled(BlindDetect); }
  static bool ioAlarm() { return alarmEnabled(IOAlarm); }
  static bool videoAnalyseAlarm() { return alarmEnabled(VideoAnalyse); }
  static bool diskErrorAlarm() { return alarmEnabled(DiskError); }
  static bool humanDetectAlarm() { return alarmEnabled(HumanDetect); }
  static bool diskFullAlarm() { return alarmEnabled(DiskFull); }
  static bool faceDetectAlarm() { return alarmEnabled(FaceDetect); }
  static bool motionDetectSound() { return alarmSound(MotionDetect); }
  static bool videoLossSound() { return alarmSound(VideoLoss); }
  static bool blindDetectSound() { return alarmSound(BlindDetect); }
  static bool ioAlarmSound() { return alarmSound(IOAlarm); }
  static bool videoAnalyseSound() { return alarmSound(VideoAnalyse); }
  static bool diskErrorSound() { return alarmSound(DiskError); }
  static bool humanDetectSound() { return alarmSound(HumanDetect); }
  static bool diskFullSound() { return alarmSound(DiskFull); }
  static bool faceDetectSound() { return alarmSound(FaceDetect); }
  static bool showAlarmTips();
  static void setShowAlarmTips(bool on);
  static int logsNumType();
  static void setLogsNumType(int index);
  static bool alarmRecord();
  static bool setAlarmRecord(bool on);
  static int preRecordTime();
  static bool setPreRecordTime(int seconds);

  // --- Servers, devices, address repair -------------------------------------
  static bool skipP2P();
  static void setSkipP2P(bool on);
  static QString cloudUrl();
  static QString cloudName();
  static QString defaultVendor();
  static QString defaultPort();
  static QString defaultUser();
  static QString defaultPassword();
  static int modifyIpStart();
  static void setModifyIpStart(int value);
  static int modifyIpEnd();
  static void setModifyIpEnd(int value);
  // The alarm row limit shared by the global and the user's file.
  static int maxAlarmInfoNumShared();

  // --- The logged-in user's file (read and written on every call) ----------
  // appDir + "/data/users/" + the remembered user name; empty when that name
  // cannot be one folder name.
  static QString userFolder();
  static QString userFilePath();
  static bool resumePreview();
  static void setResumePreview(bool on);
  static bool autoAddDevice();
  static void setAutoAddDevice(bool on);
  static bool autoStream(bool defaultValue);
  static void setAutoStream(bool on);
  static bool showPreviewWhenAlarm();
  static void setShowPreviewWhenAlarm(bool on);
  static bool autoModifyIp();
  static void setAutoModifyIp(bool on);
  static bool firstRun();
  static void setFirstRun(bool on);
  // Days of client log kept: System/LogSavingdays, at least 30.
  static int logSavingDays();
  static void setLogSavingDays(int days);
  // System/MaxAlarmInfoNum of the user's file (0 or less: 30000); replaces
  // the shared value.
  static int maxAlarmInfoNum();
  static void setMaxAlarmInfoNum(int rows);
  static unsigned minLeaveSpace();
  static unsigned maxLeaveSpace();
  static unsigned minPackageTime();
  static unsigned maxPackageTime();
  static int diskReserveSpace();
  static void setDiskReserveSpace(int gigabytes);
  static int filePacketTime();
  static void setFilePacketTime(int minutes);
  static bool overWrite();
  static void setOverWrite(bool on);
  static int alarmRecordDelayTime();
  static void setAlarmRecordDelayTime(int seconds);
  static QString diskNo();
  static void setDiskNo(const QString& disks);
  static int streamType();
  static void setStreamType(int type);
  // Local/LogExportPath, or the user folder's "log" when empty; the folder
  // is created (the key is never written by this getter).
  static QString logExportPath();
  static void setLogExportPath(const QString& path);
};
