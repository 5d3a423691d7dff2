// Shown after a snapshot of a video window: the picture with its device,
// channel, time, format, size and folder. Save keeps the file; any other way
// of closing tells the caller to delete it (CCaptureCycle). One dialog is
// reused for every snapshot. GUI thread only.
#pragma once

#include <QImage>
#include <QString>

#include "widgets/frames/CDialogWidget.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QToolButton;

class CCaptureDialog : public CDialogWidget {
  Q_OBJECT

 public:
  explicit CCaptureDialog(QWidget* parent);

  // Fills the dialog for one picture: 0, or -1 when it cannot be loaded (the
  // other fields then keep their former texts). The window is not used.
  int setCaptureInfo(int devId, int channel, int wnd, const QString& path);
  QString picturePath() const { return m_path; }

  // The format label of a picture file: from its suffix, in any case; empty
  // for a suffix that is not a picture format the engine writes.
  static QString formatOf(const QString& path);

 public slots:
  void onSavePicure();
  void onBrowseSavePath();
  void onCancel();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QGroupBox* m_groupBox;
  QLabel* m_picture;
  QLabel* m_deviceName;
  QLabel* m_channel;
  QLabel* m_dateTime;
  QLabel* m_format;
  QLabel* m_size;
  QLineEdit* m_savePath;
  QToolButton* m_save;
  QToolButton* m_cancel;
  QString m_path;
  bool m_loaded = false;
  QImage m_image;
};
