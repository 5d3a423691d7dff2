// The dialog of the Overlay page that edits one channel's OSD text lines,
// two a row, each held to 32 units (an ideograph counts two). It reads and
// writes the lines inside the record's 64 per-channel OSD blocks of 796
// bytes (line j of channel c at c x 796 + 28 + j x 64), each cut on a
// character boundary to its 63 bytes and terminator; a channel outside the
// 64 blocks gets no lines. Only an accepted run is written back.
// GUI thread only.
#pragma once

#include <QMap>

#include "widgets/frames/CBoxDialog.h"

class COSDInfoLineEdit;

class COsdInfoDlg : public CBoxDialog {
  Q_OBJECT

 public:
  static constexpr int kBlocks = 64;
  static constexpr int kBlockBytes = 796;
  static constexpr int kFirstLine = 28;
  static constexpr int kLineBytes = 64;
  static constexpr int kLines = 12;
  static constexpr int kBlocksBytes = kBlocks * kBlockBytes;
  static constexpr int kUnits = 32;

  explicit COsdInfoDlg(QWidget* parent = nullptr);

  // osdBlocks: the 64 blocks (kBlocksBytes).
  void setOsdInfo(int lineCount, int channel, const char* osdBlocks);
  void getOsdInfo(char* osdBlocks) const;
  COSDInfoLineEdit* lineEdit(int line) const { return m_edits.value(line); }

 public slots:
  void on_btnOK_clicked() { accept(); }
  void on_btnCancel_clicked() { reject(); }

 private:
  int lineAt(int line) const { return m_channel * kBlockBytes + kFirstLine + line * kLineBytes; }

  int m_lineCount = 0;
  int m_channel = 0;
  QMap<int, COSDInfoLineEdit*> m_edits;
  class QGridLayout* m_grid = nullptr;
};
