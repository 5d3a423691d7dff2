// A column of large tab buttons (CEnterButton) on the left and a stack of
// pages on the right, both keyed by integer ids the caller chooses. Until the
// owner calls setCurrentTab, the first page added shows and no button is
// checked. GUI thread only; the widget owns its buttons and pages.
#pragma once

#include <QMap>
#include <QWidget>

class CEnterButton;
class QFrame;
class QStackedLayout;
class QVBoxLayout;

class CEnterTabWidget : public QWidget {
  Q_OBJECT

 public:
  // boxStyle: the button column is a fixed-width frame named "BoxDialog".
  explicit CEnterTabWidget(QWidget* parent = nullptr, bool boxStyle = false);

  void addTab(int id, QWidget* page, const QString& text, const QString& icon, const QString& checkedIcon,
              bool hoverMode);
  void setCurrentTab(int id);
  CEnterButton* button(int id) const { return m_buttons.value(id); }
  QWidget* page(int id) const { return m_pages.value(id); }
  QWidget* currentPage() const;

 public slots:
  void onCurrentIndexChanged(int id);

 private:
  QMap<int, CEnterButton*> m_buttons;
  QMap<int, QWidget*> m_pages;
  QStackedLayout* m_stack;
  QVBoxLayout* m_buttonColumn;
  QFrame* m_filler;
};
