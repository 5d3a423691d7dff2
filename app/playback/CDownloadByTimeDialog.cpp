#include "CDownloadByTimeDialog.h"

#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "RecordTexts.h"
#include "widgets/messages/FancyMessageBox.h"

CDownloadByTimeDialog::CDownloadByTimeDialog(const Kelm_RecordInfo& record, QWidget* parent)
    : CDialogWidget(parent, tr("Download By Time")) {
  setObjectName(QStringLiteral("BoxDialog_CDownloadByTimeDialog"));
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("BoxDialog"));
  contentLayout()->addWidget(frame);
  auto* grid = new QGridLayout(frame);
  grid->setSpacing(10);
  grid->setContentsMargins(10, 20, 10, 10);
  const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
  const QDateTime start = RecordTexts::recordTime(record.StartTime);
  const QDateTime end = RecordTexts::recordTime(record.EndTime);
  m_begin = new QDateTimeEdit(start, frame);
  m_begin->setObjectName(QStringLiteral("DownloadBeginEdit"));
  m_begin->setDisplayFormat(format);
  m_begin->setMinimumDateTime(start);
  m_end = new QDateTimeEdit(end, frame);
  m_end->setObjectName(QStringLiteral("DownloadEndEdit"));
  m_end->setDisplayFormat(format);
  m_end->setMaximumDateTime(end);
  grid->addWidget(new QLabel(tr("begin time:"), frame), 0, 0);
  grid->addWidget(m_begin, 0, 1);
  grid->addWidget(new QLabel(tr("end time:"), frame), 1, 0);
  grid->addWidget(m_end, 1, 1);
  auto* buttons = new QHBoxLayout;
  auto button = [frame](const QString& text, const char* name) {
    auto* b = new QToolButton(frame);
    b->setObjectName(QStringLiteral("WhiteToolButton"));
    b->setAccessibleName(QLatin1String(name));
    b->setText(text);
    b->setFixedSize(85, 25);
    return b;
  };
  QToolButton* ok = button(tr("Download"), "Download");
  QToolButton* cancel = button(tr("Cancel"), "Cancel");
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addSpacing(10);
  buttons->addWidget(cancel);
  buttons->addStretch();
  grid->addLayout(buttons, 2, 1);
  connect(ok, &QToolButton::clicked, this, &CDownloadByTimeDialog::onOK);
  connect(cancel, &QToolButton::clicked, this, &CDownloadByTimeDialog::onCancel);
}

QDateTime CDownloadByTimeDialog::beginTime() const { return m_begin->dateTime(); }
QDateTime CDownloadByTimeDialog::endTime() const { return m_end->dateTime(); }

void CDownloadByTimeDialog::onOK() {
  // Moving the focus commits a value that is still being typed.
  if (m_begin->hasFocus())
    m_end->setFocus();
  else
    m_begin->setFocus();
  if (beginTime().toSecsSinceEpoch() >= endTime().toSecsSinceEpoch()) {
    FancyMessageBox::showMessage(tr("Begin time must be earlier end time."));
    return;
  }
  accept();
}

void CDownloadByTimeDialog::onCancel() { reject(); }
