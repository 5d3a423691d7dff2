// A linkage row's channels as a list with an "Enable" box beside it: one
// item per channel or output ("Channel3", "Channel3 Enable" when flagged),
// its flag as the item's data; the box shows the current item's flag and a
// click on it flags or clears that item. It edits a flag array of one byte
// per channel (the detection pages' form of the alarm linkage rows).
// GUI thread only.
#pragma once

#include <QByteArray>
#include <QComboBox>

class QCheckBox;

class CChannelFlagCombo : public QComboBox {
  Q_OBJECT

 public:
  static constexpr int kMaxChannels = 128;

  // The box is made beside the list, a child of parent, named enableName.
  CChannelFlagCombo(QWidget* parent, const char* name, const char* enableName);

  QCheckBox* enableBox() const { return m_enable; }
  // count items (held to 0..128), item i flagged when flags[i] is non-zero.
  void setFlags(int count, const QByteArray& flags);
  // kMaxChannels bytes: 0 or 1 per item, 0 past them.
  QByteArray flags() const;

 signals:
  // The operator flagged or cleared an item.
  void flagsEdited();

 public slots:
  void onChannelSelected(int index);
  void onEnableStatusChanged(int state);

 private:
  QString captionOf(int index, bool flagged) const;

  QCheckBox* m_enable;
};
