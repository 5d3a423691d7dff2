// An application-wide event filter that paints the tool buttons it is
// installed on through the current style, with a style option of its own
// making (every button it paints is drawn sunken). Only paint events are
// taken over; the filter keeps no reference to the buttons. GUI thread only.
#pragma once

#include <QObject>
#include <QStyleOptionToolButton>

class QToolButton;

class CToolButtonPainter : public QObject {
  Q_OBJECT

 public:
  // The one instance, made on the first call; it lives until the program ends.
  static CToolButtonPainter* Instance();

  // The option a paint of the button uses.
  static QStyleOptionToolButton optionFor(const QToolButton* button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CToolButtonPainter() = default;
};
