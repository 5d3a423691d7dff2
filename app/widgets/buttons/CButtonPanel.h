// A titled group of function buttons in one row, packed to the left: the
// home page and the device configuration panel build their groups from it.
// Button ids given as -1 come from one counter shared by every panel of the
// process (starting at 1), so ids never collide across panels.
// GUI thread only; the panel owns its buttons.
#pragma once

#include <QIcon>
#include <QMap>
#include <QSize>
#include <QString>
#include <QWidget>

class CFunToolButton;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;

class CButtonPanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTitleHeight = 20;
  static constexpr int kTipHeight = 20;
  static constexpr int kTipIndent = 30;
  // Space between the title and the first row of buttons once there is one.
  static constexpr int kRowTopMargin = 20;
  // Labels longer than this break before their later spaces.
  static constexpr int kLongLabel = 12;
  // The first character position at which a space may start a new line.
  static constexpr int kFirstBreak = 5;

  explicit CButtonPanel(QWidget* parent = nullptr);

  // Adds one button and returns its id (the shared counter's next value when
  // id is -1). The icon is not shown: the pictures come from imageName in the
  // skin's "buttons" folder.
  int addButton(const QString& text, const QString& tip, const QIcon& icon, int id, QSize size,
                const QString& imageName);
  void setTitle(const QString& title);
  QString title() const;
  void setButtonHidden(int id, bool hidden);
  // With buttons: shown when at least one is not hidden, else hidden.
  // Without buttons the panel keeps its visibility.
  void updatePanelVisible();

  CFunToolButton* button(int id) const { return m_buttons.value(id); }
  int buttonCount() const { return int(m_buttons.size()); }

  // The label as the button shows it: a text longer than kLongLabel gets a
  // line break before every space at position kFirstBreak or later.
  static QString breakLabel(const QString& text);

 signals:
  void btnClicked(int id);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* m_title;
  QGroupBox* m_group;
  QHBoxLayout* m_row;
  QLabel* m_tip;
  QFrame* m_filler;
  QButtonGroup* m_buttonGroup;
  QMap<int, CFunToolButton*> m_buttons;
};
