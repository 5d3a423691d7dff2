/*
 * Builds the whole dialog in the constructor and then only reacts to its three buttons. The crash
 * file is read once, while the window is built, so later changes to it do not show. A successful
 * restart closes the dialog; a failed one keeps it open and reveals the status label, which is
 * hidden until then. The restart button's enabled state is also what restartProgram() checks
 * before it starts anything.
 */
#include "CrashReportWindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int kMinimumWidth = 560;
constexpr int kTextLines = 14;
}  // namespace

// The body reads m_arguments because the parameter has been moved from. A null starter is replaced
// by a real one, so m_starter can be used unchecked.
CrashReportWindow::CrashReportWindow(CrashReportArguments arguments, std::unique_ptr<ProgramStarter> starter,
                                     QWidget* parent)
    : QDialog(parent),
      m_arguments(std::move(arguments)),
      m_starter(starter ? std::move(starter) : std::make_unique<ProgramStarter>()) {
  setObjectName(QStringLiteral("CrashReportWindow"));
  const QString name = QFileInfo(m_arguments.program).fileName();
  setWindowTitle(tr("%1 stopped").arg(name));
  setMinimumWidth(kMinimumWidth);

  auto* layout = new QVBoxLayout(this);
  auto plainLabel = [this, layout](const char* objectName, const QString& text) {
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(objectName));
    label->setTextFormat(Qt::PlainText);  // paths and names are not markup
    label->setWordWrap(true);
    label->setText(text);
    layout->addWidget(label);
    return label;
  };
  QLabel* headline = plainLabel("labelHeadline", tr("%1 stopped unexpectedly.").arg(name));
  QFont bold = headline->font();
  bold.setBold(true);
  headline->setFont(bold);
  plainLabel("labelCrashFileTag", tr("The crash report was written to:"));
  QLabel* path = plainLabel("labelCrashFile", QDir::toNativeSeparators(m_arguments.crashFile));
  path->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* text = new QPlainTextEdit(this);
  text->setObjectName(QStringLiteral("crashText"));
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setPlainText(crashText());
  text->setMinimumHeight(text->fontMetrics().lineSpacing() * kTextLines);
  layout->addWidget(text);

  m_status = plainLabel("labelStatus", QString());
  m_status->hide();

  auto* buttons = new QHBoxLayout;
  m_restart = new QPushButton(tr("Restart %1").arg(name), this);
  m_restart->setObjectName(QStringLiteral("buttonRestart"));
  auto* folder = new QPushButton(tr("Open Folder"), this);
  folder->setObjectName(QStringLiteral("buttonOpenFolder"));
  auto* close = new QPushButton(tr("Close"), this);
  close->setObjectName(QStringLiteral("buttonClose"));
  buttons->addWidget(m_restart);
  buttons->addWidget(folder);
  buttons->addStretch();
  buttons->addWidget(close);
  layout->addLayout(buttons);

  const QFileInfo program(m_arguments.program);
  // isFile() is needed as well because a folder can also count as executable. The check is made
  // once, here.
  if (!program.isFile() || !program.isExecutable()) {
    m_restart->setEnabled(false);
    m_restart->setToolTip(tr("The program %1 cannot be started: it is not an executable file.")
                              .arg(QDir::toNativeSeparators(m_arguments.program)));
  }
  m_restart->setDefault(m_restart->isEnabled());

  connect(m_restart, &QPushButton::clicked, this, &CrashReportWindow::restartProgram);
  connect(folder, &QPushButton::clicked, this, &CrashReportWindow::openCrashFolder);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

QString CrashReportWindow::crashText() const {
  QFile file(m_arguments.crashFile);
  if (!file.open(QIODevice::ReadOnly)) return tr("The crash report could not be read.");
  // At most 65536 bytes are read, which bounds the memory a huge report takes. The cut may fall
  // inside a multi-byte character, which then shows as a replacement character.
  const QByteArray bytes = file.read(kMaxShownBytes);
  QString text = QString::fromUtf8(bytes);
  // A file of exactly 65536 bytes is at its end and gets no note; one byte more adds it.
  if (!file.atEnd()) text += QLatin1Char('\n') + tr("(The report goes on; open the file to read all of it.)");
  return text;
}

void CrashReportWindow::restartProgram() {
  // The slot is public, so it can be called without a click on the button.
  if (!m_restart->isEnabled()) return;
  if (m_starter->startDetached(m_arguments.program, m_arguments.programArguments)) {
    accept();
    return;
  }
  m_status->setText(tr("The program could not be started again."));
  m_status->show();
}

void CrashReportWindow::openCrashFolder() {
  // A relative path is resolved against the current folder.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(m_arguments.crashFile).absolutePath()));
}
