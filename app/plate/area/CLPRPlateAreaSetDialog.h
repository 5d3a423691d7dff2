// The plate area dialog: for one channel of a plate camera, where plates are
// looked for (area and reference line drawn on a snapshot), the default
// plate prefix, which plate types, vehicle brands, sizes and colours are
// recognised, and the largest and smallest plate width.
//
// It reads and writes function 12, a 2740-byte record of which only the area
// block at bytes 24-179 is read; the other bytes go back as the last read
// left them. The record is a member handed to the engine by the dialog's
// PlateRequest; while a read or write is open, OK sends nothing and the
// record stays untouched. Opened modally by its owner, which reuses it.
// GUI thread only.
#pragma once

#include <array>

#include "exchange/PlateRecords.h"
#include "widgets/frames/CBoxDialog.h"

class CCheckCombox;
class CLabelPlateArea;
class PlateRequest;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

class CLPRPlateAreaSetDialog : public CBoxDialog {
  Q_OBJECT

 public:
  static constexpr int kMinPlateWidth = 50;
  static constexpr int kMaxPlateWidth = 250;
  static constexpr int kEditorMaximum = 250;

  explicit CLPRPlateAreaSetDialog(QWidget* parent = nullptr);

  void setDeviceChannel(long device, int channel);
  // Takes a copy of block when given; the path is the snapshot to draw on.
  int setAreaAndPicture(const plate::PLATE_AREA_INFO* block, const QString& path);
  int copyAreaBlock(plate::PLATE_AREA_INFO* out) const;

  // The record as the engine last saw it (tests compare its bytes).
  const std::array<char, plate::kPlateCheckRecordBytes>& record() const { return m_record; }
  const plate::PLATE_AREA_INFO& area() const { return m_area; }
  CLabelPlateArea* pictureLabel() const { return m_picture; }

 signals:
  void setMaxOrMinPlateSize(int largest, int smallest);

 public slots:
  void onCurrentProvinecNameChanged(int index);
  void onCurrentCityNameChanged(int index);
  void onUpdateCapturePic(const QString& pic);
  void onUpdateConfig();
  void onOK();
  void onApply();
  void onCancel();
  void onStateChanged(int state);
  void onMaxPlateCodeWidthChanged(const QString& text);
  void onMinPlateCodeWidthChanged(const QString& text);
  void onUpdateGetLPRAreaSetConfig(int result);
  void onUpdateSetLPRAreaSetConfig(int result);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildForm();
  void fillChoices();
  uint32_t checkedMask(const CCheckCombox* box, int bits, uint32_t previous) const;
  void showMask(CCheckCombox* box, uint32_t mask, int bits);

  std::array<char, plate::kPlateCheckRecordBytes> m_record{};
  plate::PLATE_AREA_INFO m_area{};
  QString m_picturePath;
  PlateRequest* m_request = nullptr;

  CLabelPlateArea* m_picture = nullptr;
  QCheckBox* m_enable = nullptr;
  QComboBox* m_province = nullptr;
  QComboBox* m_city = nullptr;
  QLabel* m_prefix = nullptr;
  CCheckCombox* m_plateType = nullptr;
  CCheckCombox* m_plateColor = nullptr;
  QLabel* m_plateColorLabel = nullptr;
  CCheckCombox* m_brand = nullptr;
  CCheckCombox* m_size = nullptr;
  CCheckCombox* m_color = nullptr;
  QLineEdit* m_maxWidth = nullptr;
  QLineEdit* m_minWidth = nullptr;
  QToolButton* m_apply = nullptr;
  QToolButton* m_ok = nullptr;
  QToolButton* m_cancel = nullptr;
};
