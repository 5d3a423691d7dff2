// The block of OSD text lines over the channel picture. It keeps its own
// copy of the channel's 796-byte OSD block (line i at 28 + i x 64); its label
// holds the longest line by bytes (the first of equally long ones), and keeps
// the earlier one when every line is empty, so the page keeps the old width
// while nothing is painted. GUI thread only.
#pragma once

#include <array>

#include "editors/OverlayTextWidget.h"

class COsdInfoWidget : public OverlayTextWidget {
  Q_OBJECT

 public:
  static constexpr int kPointSize = 15;
  static constexpr int kBlockBytes = 796;
  static constexpr int kFirstLine = 28;
  static constexpr int kLineBytes = 64;
  static constexpr int kLines = 12;
  static constexpr int kLineHeight = 24;
  static constexpr int kHeight = 96;

  explicit COsdInfoWidget(QWidget* parent);

  // osdBlock: the channel's 796 bytes; lineCount is held to the block's 12.
  void setArea(int x, int y, int w, int h, int lineCount, const char* osdBlock);
  int lineCount() const { return m_lineCount; }
  QString line(int i) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<char, kBlockBytes> m_block{};
  int m_lineCount = 0;
};
