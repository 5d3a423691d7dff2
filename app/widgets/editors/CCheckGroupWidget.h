// One small numbered toggle ("CheckButton", "1", "2" ...) per channel in rows
// of 32, followed by an "All" toggle: the detection and alarm pages edit
// per-channel linkage masks with it. The flag arrays exchanged with it hold
// one byte per position, kFlagBytes in all; counts are clamped to that.
// Buttons are created on demand and kept while the widget lives; those past
// the count are hidden. The grid is built again only when the count changes.
// GUI thread only.
#pragma once

#include <QMap>
#include <QWidget>

class QGridLayout;
class QToolButton;

class CCheckGroupWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFlagBytes = 128;
  static constexpr int kPerRow = 32;

  explicit CCheckGroupWidget(QWidget* parent = nullptr);

  // Shows count buttons, button i checked when states[i] is non-zero (a null
  // array checks none). states must hold a byte for every button created so
  // far: kFlagBytes is always enough.
  void setButtonCount(int count, const char* states);
  // The same layout with every button unchecked and enabled by enabled[i].
  void setButtonCountEnabled(int count, const char* enabled);
  // Zeroes kFlagBytes bytes of flags and sets 1 for each checked button below
  // the count; true when any is checked.
  bool getCheckStates(char* flags) const;
  int buttonCount() const { return m_count; }
  QToolButton* button(int position) const { return m_buttons.value(position); }
  QToolButton* allButton() const { return m_allButton; }

 public slots:
  void on_checkAll_stateChanged(bool checked);
  void on_check_stateChanged(bool checked);

 private:
  enum class Flags { Checked, Enabled };
  void layOut(int count, const char* flags, Flags meaning);
  void setStates(const char* flags, Flags meaning);

  QMap<int, QToolButton*> m_buttons;
  int m_count = 0;
  int m_laidOutCount = -1;  // the count the grid holds
  QGridLayout* m_grid = nullptr;
  QToolButton* m_allButton;
  QWidget* m_filler;
};
