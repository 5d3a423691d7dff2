// The smart alert page's "Advance" dialog: the alarm actions the page does not
// show (period, record delay, interval, tour, snapshot, e-mail, buzzer, write
// log, FTP and, for the motion alarm, the alarm sound to play) of either the
// motion alarm or the face alarm of one channel.
//
// It works on its own copy of the whole motion alarm record (type 47) and
// sends nothing: a page loads it with load(), runs it modally, and when it
// was accepted copies the edited 2,560-byte linkage block back with
// storeInto() (the motion block, or the channel's face block). Cancel, the
// close button and Escape leave the page's record as it was.
//
// A row the dialog hides is neither read back nor checked, and a switch or
// a sound the operator did not change goes back as stored, so values the
// form cannot show survive an OK. GUI thread only.
#pragma once

#include <QByteArray>
#include <QPointer>

#include "widgets/frames/CDialogWidget.h"

class CAlarmPeriod;
class CSetSoundPlayType;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

class CSmartAlertAdvanced : public CDialogWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 812;
  static constexpr int kHeight = 528;
  static constexpr int kIntervalMaximum = 600;
  static constexpr int kRecordDelayMinimum = 10;
  static constexpr int kRecordDelayMaximum = 300;

  explicit CSmartAlertAdvanced(QWidget* parent = nullptr);

  // Takes a copy of the page's record (MotionAlarmRecord::kSize bytes) for
  // the device and channel and shows the motion block, or with faceDetect the
  // channel's face block. hideBuzzer: the device has no buzzer (its row is
  // hidden). A record of another size, or a face block the channel has none
  // of (past the record's 64 entries), leaves the form disabled and OK
  // writing nothing.
  void load(long deviceId, int channel, const char* record, int size, bool hideBuzzer,
            bool faceDetect = false);

  bool faceMode() const { return m_face; }
  // Where the edited block starts in the record, -1: none.
  int blockOffset() const { return m_blockAt; }
  // The edited block as it stands (empty without one).
  QByteArray block() const;
  // Copies the edited block into the page's record; false (nothing written)
  // without a block or when the record is not a motion alarm record.
  bool storeInto(char* record, int size) const;
  // The voice dialog, once the operator has opened it.
  CSetSoundPlayType* voiceDialog() const;

 public slots:
  // "OK": reads the form into the copy, checks the record delay and accepts.
  void onSave();
  void onCancel();
  void onBtnPeriodSetting();
  void onGetAlarmPeriod();
  void onSoundPlayTypeChanged(int index);
  // "Setting" beside the custom voice: records and sends it.
  void onSenSound();

 private:
  struct Switch {
    QCheckBox* box;
    QLabel* label;
    int offset;      // in the block
    int flags = -1;  // the block's channel flags a checked switch sets, -1: none
    bool loaded = false;
  };
  Switch makeSwitch(const char* box, const char* label, const QString& text, int offset, int flags = -1);
  char* edited() { return m_blockAt < 0 ? nullptr : m_copy.data() + m_blockAt; }
  const char* edited() const { return m_blockAt < 0 ? nullptr : m_copy.constData() + m_blockAt; }
  bool front(int offset) const;
  void fillSounds();
  // The flag index of the bound channel in a 128-byte channel set, -1: none.
  int flagIndex() const;

  QByteArray m_copy;
  long m_deviceId = 0;
  int m_channel = 0;
  bool m_face = false;
  int m_blockAt = -1;
  int m_loadedSound = 0;

  QToolButton* m_periodButton;
  QLineEdit* m_interval;
  QLabel* m_delayLabel;
  QLabel* m_delaySeconds;
  QLineEdit* m_recordDelay;
  QVector<Switch> m_switches;
  QLabel* m_soundLabel;
  QComboBox* m_sound;
  QToolButton* m_setSound;
  QToolButton* m_ok;
  QToolButton* m_cancel;
  CAlarmPeriod* m_period;
  QPointer<CSetSoundPlayType> m_voice;
};
