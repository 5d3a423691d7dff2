// Text buttons of a fixed width were sized for narrower fonts than the ones
// this system has; their texts would be cut off ("atch Operat"). Installed
// on the application, this widens such a button to its text each time it is
// shown (never narrows it); a button that fits keeps its width, and buttons
// with an icon, no text or a width the layout sets are left as they are.
#pragma once

#include <QObject>

class QAbstractButton;

class ButtonTextFit : public QObject {
  Q_OBJECT
 public:
  // Once for the application (later calls do nothing).
  static void install();
  // Widens `button` when it qualifies and its text does not fit; true when it did.
  static bool fit(QAbstractButton* button);
  // Whether `button` shows its text whole at its present width.
  static bool textFits(const QAbstractButton* button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;
};
