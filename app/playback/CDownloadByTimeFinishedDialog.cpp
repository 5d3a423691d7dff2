#include "CDownloadByTimeFinishedDialog.h"

#include <QFrame>
#include <QToolButton>
#include <QVBoxLayout>

CDownloadByTimeFinishedDialog::CDownloadByTimeFinishedDialog(QWidget* parent)
    : CDialogWidget(parent, tr("Download Finished")) {
  setObjectName(QStringLiteral("BoxDialog_CDownloadByTimeFinishedDialog"));
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("BoxDialog"));
  contentLayout()->addWidget(frame);
  auto* column = new QVBoxLayout(frame);
  column->setSpacing(5);
  column->setContentsMargins(15, 15, 15, 15);
  auto button = [&](const QString& text, void (CDownloadByTimeFinishedDialog::*slot)()) {
    auto* b = new QToolButton(frame);
    b->setObjectName(QStringLiteral("WhiteToolButton"));
    b->setText(text);
    b->setFixedSize(155, 30);
    column->addWidget(b);
    connect(b, &QToolButton::clicked, this, slot);
  };
  button(tr("Open file path"), &CDownloadByTimeFinishedDialog::onOpenFileBtnClick);
  button(tr("Continue download"), &CDownloadByTimeFinishedDialog::onContinueDownloadBtnClick);
  button(tr("Cancel"), &CDownloadByTimeFinishedDialog::onCancel);
}

void CDownloadByTimeFinishedDialog::choose(int choice) {
  m_choice = choice;
  close();
}

void CDownloadByTimeFinishedDialog::onOpenFileBtnClick() { choose(ChoiceOpen); }
void CDownloadByTimeFinishedDialog::onContinueDownloadBtnClick() { choose(ChoiceContinue); }
void CDownloadByTimeFinishedDialog::onCancel() { choose(ChoiceCancel); }
