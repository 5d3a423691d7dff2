// The alarm prompt settings: the sound file of six alarm kinds, whether it
// loops and which stream an alarm-linked video opens with, kept in the
// logged-in user's config.ini under AlarmSoundPath. "Listen" plays a row's
// file once; nothing is stored before "Apply".
// Threads: GUI thread only.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class IAlarmSound;
class IAlarmSoundFactory;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CAlarmPromptConfig : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kKinds = 6;
  // The keys of the six path rows, in row order.
  static const std::array<const char*, kKinds> kPathKeys;
  // Asks for a sound file: (parent, filter) -> chosen file, empty when cancelled.
  using FileChooser = std::function<QString(QWidget*, const QString&)>;

  // sounds: what plays Listen; null: the program's sound effects.
  explicit CAlarmPromptConfig(QWidget* parent = nullptr,
                              std::shared_ptr<IAlarmSoundFactory> sounds = nullptr);
  ~CAlarmPromptConfig() override;

  void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

 public slots:
  void onOpenCameraMaskingFilePath() { browse(0); }
  void onOpenMotionDetectFilePath() { browse(1); }
  void onOpenVideoLossFilePath() { browse(2); }
  void onOpenDiskFullFilePath() { browse(3); }
  void onOpenDiskErrorFilePath() { browse(4); }
  void onOpenExternalFilePath() { browse(5); }
  void onListenSoundCameraMasking() { listen(0); }
  void onListenSoundMotionDetect() { listen(1); }
  void onListenSoundVideoLoss() { listen(2); }
  void onListenSoundDiskFull() { listen(3); }
  void onListenSoundDiskError() { listen(4); }
  void onListenSoundExternal() { listen(5); }
  void onApply();
  void onsettingDefault();

 private:
  void browse(int row);
  void listen(int row);

  std::shared_ptr<IAlarmSoundFactory> m_sounds;
  std::unique_ptr<IAlarmSound> m_playing;
  FileChooser m_chooseFile;
  QComboBox* m_linkType = nullptr;
  QCheckBox* m_openVideo = nullptr;
  QCheckBox* m_loop = nullptr;
  std::array<QLineEdit*, kKinds> m_paths{};
};
