// The "Led Config" tab: what the camera's LED screen shows while idle and
// while busy, for entering and for leaving vehicles (function 3, four blocks
// of eight 124-byte entries), with a scrolling preview of each screen. The
// controls show one direction; Apply rewrites only that direction's two
// blocks. An item sits on one line of a screen, except the custom text. A
// custom text beyond the entry's 119 bytes is refused, not cut.
// GUI thread only.
#pragma once

#include <array>
#include <memory>

#include "config/PlateSettingWidget.h"
#include "exchange/PlateRecords.h"

class CLprLedScreenLabel;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class CLPRLedShowConfigWidget : public PlateSettingWidget {
  Q_OBJECT

 public:
  static constexpr int kItems = 8;
  static constexpr int kCustom = 7;
  static constexpr int kRows = 4;  // idle line 1, idle line 2, busy line 1, busy line 2

  explicit CLPRLedShowConfigWidget(QWidget* parent = nullptr);
  ~CLPRLedShowConfigWidget() override;

  const plate::LPRLedSetConfig& record() const { return *m_record; }
  CLprLedScreenLabel* screen(int group) const { return group == 0 ? m_idleScreen : m_busyScreen; }

 public slots:
  void onBtnCancel();
  void onBtnRadioIn();
  void onBtnRadioOut();
  void onCheckClicked(int id);

 protected:
  void hideEvent(QHideEvent* event) override;
  void showRecord() override;
  bool fillRecord() override;
  void written(bool ok) override;

 private:
  QWidget* buildGroup(int group, const QString& title);
  void setDirection(int direction);
  void setDirectionView(int direction);
  void loadFromRecord();
  void addPreviewText(int item, int row, const QString& text);
  void previewControl(int mode);
  QString sample(int item) const;

  std::unique_ptr<plate::LPRLedSetConfig> m_record;
  int m_direction = 0;
  std::array<std::array<QCheckBox*, kItems>, kRows> m_boxes{};
  std::array<QLineEdit*, kRows> m_custom{};
  std::array<QString, kRows> m_preview;
  CLprLedScreenLabel* m_idleScreen = nullptr;
  CLprLedScreenLabel* m_busyScreen = nullptr;
  QCheckBox* m_audio = nullptr;
  QRadioButton* m_in = nullptr;
  QRadioButton* m_out = nullptr;
};
