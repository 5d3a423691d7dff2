// Builds the widgets the network service tabs share: named widgets, labels
// and number edits with their validator and without a context menu.
// GUI thread only.
#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

class NetworkPageForm {
 public:
  explicit NetworkPageForm(QWidget* page) : m_page(page) {}

  template <class W>
  W* named(W* widget, const char* name) const {
    setName(widget, name);
    return widget;
  }
  QLabel* label(const char* name, const QString& text) const;
  // The tab's grid: 6 pixels between cells and 15 between rows, 40 pixels
  // from the tab's left and top edges and 9 from the others.
  QGridLayout* grid() const;
  // A decimal edit accepting minimum..maximum, at most 150 pixels wide.
  QLineEdit* numberEdit(const char* name, int minimum, int maximum) const;

 private:
  static void setName(QWidget* widget, const char* name);
  QWidget* m_page;
};
