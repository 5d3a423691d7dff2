// One line of overlay text over the channel picture: the channel title
// (kind 0) or the time (kind 1), both alike. The page sizes it from its text
// and calls setArea after every resize it makes. GUI thread only.
#pragma once

#include "editors/OverlayTextWidget.h"

class COverplayOSDWidget : public OverlayTextWidget {
  Q_OBJECT

 public:
  static constexpr int kPointSize = 19;
  static constexpr int kHeight = 24;

  COverplayOSDWidget(QWidget* parent, int kind);

  int kind() const { return m_kind; }
  void setText(const QString& text);
  QString text() const { return m_text; }
  // The picture rectangle in the parent and the text shown.
  void setArea(int x, int y, int w, int h, const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_kind;
  QString m_text;
};
