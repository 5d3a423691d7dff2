// The face detection area dialog: one rectangle dragged over a picture of
// the channel (CAreaPicture), kept as the face record keeps it (x, y,
// width, height in 1/8192 of the shown picture). OK keeps the drawn area,
// Cancel gives back the area the dialog was opened with. GUI thread only.
#pragma once

#include <QByteArray>

#include "widgets/frames/CBoxDialog.h"

class CAreaPicture;

class CFaceDetectSelectAreaConfig : public CBoxDialog {
  Q_OBJECT

 public:
  static constexpr int kBytes = 16;

  explicit CFaceDetectSelectAreaConfig(QWidget* parent = nullptr);

  // Copies area (kBytes; null keeps the dialog's) and the picture to show.
  void initAreaInfo(const char* area, const QString& picture);
  void getAreaInfo(char* area) const;
  QByteArray area() const;
  CAreaPicture* picture() const { return m_picture; }

 public slots:
  void onOK();
  void onCancel();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  CAreaPicture* m_picture;
  QByteArray m_opened;  // what Cancel gives back
  QString m_path;
};
