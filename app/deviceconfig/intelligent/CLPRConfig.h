// The plate information dialog of the plate detection page, over a copy of
// the 156-byte plate block: the plate area dragged over a fresh picture
// (CAreaPicture, block 32..44), the plate prefix chosen from the province
// table (row at 4, the city's letter position at 0) and the plate widths
// (maximum at 144, minimum at 148, each 50..250, the minimum not above the
// maximum). Opening fills the form from the block; OK stores the form (a
// width refusal shows its message and closes all the same), Cancel gives
// back the block the dialog opened with. Its form also holds an "Enable"
// box (enabling the lists, widths, picture and prefix), a plate type list
// with no items and an Apply (the save step alone), all three hidden.
// GUI thread only.
#pragma once

#include <QByteArray>

#include "widgets/frames/CBoxDialog.h"

class CAreaPicture;
class QCheckBox;
class QComboBox;
class QLabel;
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
  // The save step alone (the button is hidden: OK is how a change is kept).
  void onApply() { onSaveConfig(); }
  void onCancel();
  // Enables (state above 0) or disables the lists, the widths, the picture
  // and the prefix shown; its check box is hidden.
  void onStateChanged(int state);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void takeArea();

  QByteArray m_block;
  QByteArray m_opened;
  QString m_path;
  CAreaPicture* m_picture;
  QCheckBox* m_enable;
  QComboBox* m_province;
  QComboBox* m_city;
  QLabel* m_prefix;
  QLabel* m_typeLabel;
  QComboBox* m_type;
  QLineEdit* m_max;
  QLineEdit* m_min;
};
