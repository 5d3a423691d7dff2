// A row of small operation buttons for a table cell ("ItemOperationWidget"):
// a horizontal layout without margins or spacing, vertically centred, and one
// integer of caller data. GUI thread only; the row owns what is added to it.
#pragma once

#include <QWidget>

class QHBoxLayout;

class CItemOperationWidget : public QWidget {
  Q_OBJECT

 public:
  explicit CItemOperationWidget(QWidget* parent = nullptr);

  // Appends w centred and makes it a child of the row; a null w is ignored.
  void addWidget(QWidget* w, int data = -1);
  int data() const { return m_data; }

 private:
  QHBoxLayout* m_layout;
  int m_data = -1;
};
