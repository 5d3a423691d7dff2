// The plate information dialog of the plate detection page, over a copy of
// the 156-byte plate block: the plate area dragged over a fresh picture
// (CAreaPicture, block 32..44), the plate prefix chosen from the province
// table (row at 4, the city's letter position at 0) and the plate widths
// (maximum at 144, minimum at 148, each 50..250, the minimum not above the
// maximum). Opening fills the form from the block; OK stores the form (a
// width refusal shows its message and closes all the same), Cancel gives
// back the block the dialog opened with. GUI thread only.
#pragma once

#include <QByteArray>

#include "widgets/frames/CBoxDialog.h"

class CAreaPicture;
class QComboBox;
class QLineEdit;

class CLPRConfig : public CBoxDialog {
  Q_OBJECT

 public:
  static constexpr int kBytes = 156;
  static constexpr int kCity = 0;
  static constexpr int kProvince = 4;
  static constexpr int kArea = 32;
  static constexpr int kMaxWidth = 144;
  static constexpr int kMinWidth = 148;
  static constexpr int kWidthLow = 50;
  static constexpr int kWidthHigh = 250;

  explicit CLPRConfig(QWidget* parent = nullptr);

  // Copies info (kBytes; null keeps the dialog's), fills the form from it
  // and shows the picture; returns true.
  bool initPlateInfo(const char* info, const QString& picture);
  bool getPlateInfo(char* info) const;
  const QByteArray& block() const { return m_block; }
  CAreaPicture* picture() const { return m_picture; }

 public slots:
  void onCurrentProvinecNameChanged(int index);
  void onCurrentCityNameChanged(int index);
  void onUpdateConfig();
  // The form into the block; false (and the message) for widths out of bounds.
  bool onSaveConfig();
  void onOK();
  void onCancel();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void takeArea();

  QByteArray m_block;
  QByteArray m_opened;
  QString m_path;
  CAreaPicture* m_picture;
  QComboBox* m_province;
  QComboBox* m_city;
  QLineEdit* m_prefix;
  QLineEdit* m_max;
  QLineEdit* m_min;
};
