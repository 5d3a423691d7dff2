/*
 * Builds a centred form of four captioned fields and a button, all in the constructor. No field is
 * kept in a member and the button is connected to nothing here; the children can be reached by
 * their object names.
 */
#include "CMyCloudWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kGridSpacing = 6;
constexpr int kSideMargin = 38;
constexpr int kTopMargin = 18;
}  // namespace

CMyCloudWidget::CMyCloudWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CMyCloudWidget"));
  resize(kWidth, kHeight);

  auto* grid = new QGridLayout(this);
  grid->setSpacing(kGridSpacing);
  grid->setContentsMargins(kSideMargin, kTopMargin, kSideMargin, kTopMargin);

  // One form row: the caption's object name and text, then the field's object name.
  struct Row {
    const char* label;
    QString caption;
    const char* edit;
  };
  const Row rows[] = {
      {"label_3", tr("Server Address"), "lineEditServerAddr"},
      {"label_4", tr("Server Port"), "lineEditServerPort"},
      {"label", tr("UserName"), "lineEditUserName"},
      {"label_2", tr("Password"), "lineEditPassword"},
  };
  // Spacers around the form keep the fields in the middle of the page.
  grid->setRowStretch(0, 1);
  // Columns 0 and 3 are empty and take the spare width equally, so captions and fields in columns
  // 1 and 2 stay together in the centre.
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(3, 1);
  int row = 1;
  for (const Row& r : rows) {
    auto* caption = new QLabel(r.caption, this);
    caption->setObjectName(QLatin1String(r.label));
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(r.edit));
    // A password is never shown in clear on the screen.
    if (QLatin1String(r.edit) == QLatin1String("lineEditPassword")) edit->setEchoMode(QLineEdit::Password);
    grid->addWidget(caption, row, 1);
    grid->addWidget(edit, row, 2);
    ++row;
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new QToolButton(this);
  ok->setObjectName(QStringLiteral("toolButtonOK"));
  ok->setText(tr("OK"));
  buttons->addWidget(ok);
  buttons->addStretch();
  // After the loop, row is the first free one: four fields fill rows 1 to 4, the button goes into
  // row 5 across both columns, and row 6 stretches to balance row 0.
  grid->addLayout(buttons, row, 1, 1, 2);
  grid->setRowStretch(row + 1, 1);
}
