// The base of the function pages: it takes any drop that carries none of the
// program's own formats (a file from the desktop, say) and does nothing with
// it, and leaves the program's own drags (channels, windows, tree items) and
// its own drags unaccepted, so they reach the widgets made for them and the
// page background shows the forbidden cursor. GUI thread only.
#pragma once

#include <QWidget>

class QMimeData;

class CDropWidget : public QWidget {
  Q_OBJECT

 public:
  explicit CDropWidget(QWidget* parent = nullptr);
  ~CDropWidget() override;

  // The acceptance rule of all three drag handlers: not a drag from this
  // page, no "id" entry, none of the program's formats.
  static bool acceptable(const QObject* page, const QObject* source, const QMimeData* data);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};
