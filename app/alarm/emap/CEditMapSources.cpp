/*
 * Asks for the picture and name of a new map and offers them to whoever listens to addMap. Browse
 * fills the path through the chooser; OK copies both fields into the members, checks them and
 * emits the signal. The verdict comes back through onSetAddMapResult while that signal is being
 * delivered, and m_accept carries it to the lines after the emit. The receiver must therefore be
 * connected directly: a queued refusal would arrive after the dialog has closed.
 */
#include "CEditMapSources.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/messages/FancyMessageBox.h"

namespace {

constexpr int kWidth = 545;
constexpr int kHeight = 182;
// Characters a file name or the map file cannot hold, in the order tested.
constexpr char16_t kForbidden[] = u"<>.[]%\"\\/|:*'?";

QPushButton* button(QWidget* parent, const QString& designerName, const QString& text, QSize minimum) {
  auto* b = new QPushButton(text, parent);
  // The buttons made here share one object name, so designerName is what tells them apart.
  b->setObjectName(QStringLiteral("WhiteToolButton"));
  b->setProperty("designerName", designerName);
  b->setMinimumSize(minimum);
  return b;
}

}  // namespace

CEditMapSources::CEditMapSources(QWidget* parent) : CBoxDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setObjectName(QStringLiteral("BoxDialog_CEditMapSources"));
  setWindowTitle(tr("Add Map"));
  resize(kWidth, kHeight);
  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setSpacing(10);
  grid->setContentsMargins(40, 60, 40, 20);
  auto* label = new QLabel(tr("Picture"), this);
  label->setObjectName(QStringLiteral("label"));
  grid->addWidget(label, 0, 0);
  m_pathEdit = new QLineEdit(this);
  m_pathEdit->setObjectName(QStringLiteral("filepath"));
  m_pathEdit->setReadOnly(true);
  m_pathEdit->setMinimumHeight(25);
  grid->addWidget(m_pathEdit, 0, 1, 1, 3);
  QPushButton* browse = button(this, QStringLiteral("browse"), tr("Browse"), {100, 25});
  grid->addWidget(browse, 0, 4);
  auto* nameLabel = new QLabel(tr("Name"), this);
  nameLabel->setObjectName(QStringLiteral("label_2"));
  grid->addWidget(nameLabel, 1, 0);
  m_nameEdit = new QLineEdit(this);
  m_nameEdit->setObjectName(QStringLiteral("mapName"));
  m_nameEdit->setMinimumHeight(25);
  m_nameEdit->setMaximumWidth(150);
  m_nameEdit->setMaxLength(kMaxName);
  grid->addWidget(m_nameEdit, 1, 1, 1, 3);
  auto* row = new QHBoxLayout;
  row->setObjectName(QStringLiteral("horizontalLayout"));
  row->setSpacing(15);
  QPushButton* ok = button(this, QStringLiteral("ok"), tr("OK"), {80, 25});
  ok->setDefault(true);
  QPushButton* cancel = button(this, QStringLiteral("cancel"), tr("Cancel"), {80, 25});
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  row->addStretch();
  grid->addLayout(row, 2, 0, 1, 5);
  // Connected by hand, since the buttons' object names do not match what Qt's connection by name
  // looks for.
  connect(ok, &QPushButton::clicked, this, &CEditMapSources::on_ok_clicked);
  connect(cancel, &QPushButton::clicked, this, &CEditMapSources::on_cancel_clicked);
  connect(browse, &QPushButton::clicked, this, &CEditMapSources::on_browse_clicked);
}

// Member and field change together because OK reads the path back from the field.
void CEditMapSources::setPicturePath(const QString& path) {
  m_path = path;
  m_pathEdit->setText(path);
}

QString CEditMapSources::choosePicture(QWidget* parent) {
  return QFileDialog::getOpenFileName(parent, tr("Browse"), QDir::currentPath(),
                                      QStringLiteral("*.png *.xpm *.jpg *.bmp"));
}

QString CEditMapSources::nameProblem(const QString& name) {
  if (name.isEmpty()) return tr("The name of picture is empty!");
  // The view stops before the terminating zero, so just the listed characters are tested:
  // "Floor/2" is refused at the slash, "Floor 2" passes. Length is not checked here; the name
  // field limits it.
  for (char16_t c : std::u16string_view(kForbidden))
    if (name.contains(QChar(c))) return tr("The name can not contain <>.[]%\"\\/|:*'?!");
  return QString();
}

void CEditMapSources::on_ok_clicked() {
  m_path = m_pathEdit->text();
  m_name = m_nameEdit->text();
  // The path is tested first, so with both fields empty the operator is told about the picture
  // alone.
  QString problem = m_path.isEmpty() ? tr("The path of picture is empty!") : nameProblem(m_name);
  if (!problem.isEmpty()) {
    FancyMessageBox::showMessage(problem);
    return;
  }
  emit addMap(m_path, m_name);
  if (m_accept) {
    accept();
    return;
  }
  // A receiver refused the map: the dialog stays open for a corrected entry.
  m_accept = 1;
}

// A refusal counts for one press of OK, which sets the flag back to 1 afterwards; results other
// than 0 change nothing.
void CEditMapSources::onSetAddMapResult(int result) {
  if (result == 0) m_accept = 0;
}

void CEditMapSources::on_cancel_clicked() { reject(); }

// A cancelled file dialog yields an empty string, which clears a path chosen earlier.
void CEditMapSources::on_browse_clicked() { setPicturePath(m_chooser ? m_chooser(this) : QString()); }
