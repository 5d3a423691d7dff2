// A combo box whose items each carry a check state, shown as a check or
// uncheck icon before the text, so one combo holds a multiple choice. A
// press on the icon area toggles the current item of the closed combo, or
// the clicked row of the open list (which then stays open). An item added
// with value and extra both kAllValue is the "all" item: toggling it gives
// every other item its new state.
// Each item's Qt::UserRole data is "value:extra:checked" (checked "1"/"0");
// callers read the states from there.
// Threads: GUI thread only.
#pragma once

#include <QComboBox>

class CCheckCombox : public QComboBox {
  Q_OBJECT

 public:
  // Value and extra of the "all" item.
  static constexpr int kAllValue = -100;

  explicit CCheckCombox(QWidget* parent = nullptr);

  void addCheckItem(const QString& text, bool checked, int value, int extra);
  // Sets one item's state (icon and data); emits nothing. Indexes outside
  // 0..count-1 are ignored.
  void setItemChecked(int index, bool checked);
  // The item's state from its data; false for an index outside the items.
  bool isItemChecked(int index) const;

 signals:
  // The "all" item at index was toggled to checked.
  void checkedStateChange(int index, bool checked);

 public slots:
  // Gives every item except the "all" item the state.
  void onCheckedStateChange(int index, bool checked);

 public:
  // The open list asks to close (a row was clicked): a click on the row's
  // icon toggles the row instead and keeps the list open.
  void hidePopup() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void toggleItem(int index);
  void writeItem(int index, int value, int extra, bool checked);
  // The x range, from the combo's left edge, that toggles instead of selecting.
  int iconAreaWidth() const;
};
