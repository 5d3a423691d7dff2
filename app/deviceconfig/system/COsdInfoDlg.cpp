#include "system/COsdInfoDlg.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "binding/RecordBytes.h"
#include "editors/COSDInfoLineEdit.h"

namespace {
constexpr int kWidth = 297;
constexpr int kHeight = 199;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
}  // namespace

COsdInfoDlg::COsdInfoDlg(QWidget* parent) : CBoxDialog(parent) {
  setObjectName(QStringLiteral("BoxDialog_COsdInfoDlg"));
  setWindowTitle(tr("COsdInfoDlg"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  resize(kWidth, kHeight);
  auto* column = new QVBoxLayout(this);
  column->setObjectName(QStringLiteral("verticalLayout"));
  column->setSpacing(10);
  column->setContentsMargins(10, 40, 10, 10);
  m_grid = new QGridLayout;
  m_grid->setObjectName(QStringLiteral("gridLayout"));
  m_grid->setSpacing(6);
  column->addLayout(m_grid);
  column->addItem(new QSpacerItem(20, 97, QSizePolicy::Minimum, QSizePolicy::Expanding));
  auto* buttons = new QHBoxLayout;
  buttons->setObjectName(QStringLiteral("horizontalLayout"));
  buttons->setSpacing(6);
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(QStringLiteral("WhiteToolButton"));
  ok->setProperty("formName", QStringLiteral("btnOK"));
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName(QStringLiteral("WhiteToolButton"));
  cancel->setProperty("formName", QStringLiteral("btnCancel"));
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addStretch();
  buttons->addWidget(cancel);
  buttons->addStretch();
  for (QPushButton* b : {ok, cancel}) {
    b->setMinimumSize(kButtonWidth, kButtonHeight);
    b->setAutoDefault(false);
  }
  column->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &COsdInfoDlg::on_btnOK_clicked);
  connect(cancel, &QPushButton::clicked, this, &COsdInfoDlg::on_btnCancel_clicked);
}

void COsdInfoDlg::setOsdInfo(int lineCount, int channel, const char* osdBlocks) {
  m_channel = channel;
  // Lines only of a channel among the record's blocks, never past its twelve.
  m_lineCount = channel >= 0 && channel < kBlocks && osdBlocks ? std::clamp(lineCount, 0, kLines) : 0;
  for (int i = 0; i < m_lineCount; ++i) {
    auto* edit = new COSDInfoLineEdit(this, kUnits);
    edit->setObjectName(QStringLiteral("lineEditOsd%1").arg(i + 1));
    m_grid->addWidget(edit, i / 2, i % 2);
    edit->setText(RecordBytes::readText(osdBlocks, kBlocksBytes, lineAt(i), kLineBytes));
    m_edits.insert(i, edit);
  }
}

void COsdInfoDlg::getOsdInfo(char* osdBlocks) const {
  if (!osdBlocks) return;
  for (auto it = m_edits.constBegin(); it != m_edits.constEnd(); ++it)
    RecordBytes::writeText(osdBlocks, kBlocksBytes, lineAt(it.key()), kLineBytes, it.value()->text());
}
