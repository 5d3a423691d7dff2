/*
 * Shows an account's rights mask as a table of tick boxes and turns the ticks back into a mask.
 * onShowUserAuthority has to run before the dialog opens, because it rebuilds the rows and copies
 * the record that OK later changes and emits. Until OK, the edited rights live only as ticks in
 * the model, so Cancel has nothing to undo. Row n stands for bit n, and both directions depend on
 * that order.
 */
#include "CUserAuthorityWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <cstring>

#include "UserRules.h"
#include "widgets/frames/ScreenPlacement.h"

namespace {
constexpr int kTopMargin = 50;  // room for the painted title band
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 22;
constexpr int kNumberColumnWidth = 70;
constexpr int kNameColumnWidth = 200;
// An account of this Type gets the dialog as a read-only view.
constexpr int kAdministratorType = 0;

QToolButton* makeButton(const QString& text, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("EnableToolButton"));
  button->setText(text);
  button->setMinimumSize(kButtonWidth, kButtonHeight);
  return button;
}
}  // namespace

CUserAuthorityWidget::CUserAuthorityWidget(QWidget* parent) : CBoxDialog(parent) {
  std::memset(&m_user, 0, sizeof m_user);
  setObjectName(QStringLiteral("BoxDialog_CUserAuthorityDlg"));
  setFixedSize(kWidth, kHeight);
  setWindowTitle(tr("User Rights"));
  setCornerRadius(kCornerRadius);

  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  grid->setContentsMargins(11, kTopMargin, 11, 11);
  m_selectAll = new QCheckBox(tr("Select All"), this);
  m_selectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
  grid->addWidget(m_selectAll, 0, 0, 1, 2);
  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("tableViewRight"));
  grid->addWidget(m_table, 1, 0, 1, 5);
  m_ok = makeButton(tr("OK"), this);
  m_ok->setAccessibleName(QStringLiteral("toolButtonOK"));
  m_cancel = makeButton(tr("Cancel"), this);
  m_cancel->setAccessibleName(QStringLiteral("toolButtonCancel"));
  // The expanding spacers in columns 0, 2 and 4 share the spare width, which spaces OK and Cancel
  // evenly under a table that spans all five columns.
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0);
  grid->addWidget(m_ok, 2, 1);
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
  grid->addWidget(m_cancel, 2, 3);
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 4);

  m_rightNames = UserRules::rightNames();
  m_model = new QStandardItemModel(this);
  m_model->setHorizontalHeaderLabels({tr("No."), tr("Authority")});
  m_table->setModel(m_model);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A width can only be set on a column that exists, so the header labels and setModel come first.
  // Refilling removes rows only, which leaves the columns and their widths alone.
  m_table->setColumnWidth(0, kNumberColumnWidth);
  m_table->setColumnWidth(1, kNameColumnWidth);
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  m_table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
  centreOnScreen(*this);

  connect(m_ok, &QToolButton::clicked, this, &CUserAuthorityWidget::onBtnOk);
  connect(m_cancel, &QToolButton::clicked, this, &CUserAuthorityWidget::onBtnCancel);
  connect(m_selectAll, &QCheckBox::stateChanged, this, &CUserAuthorityWidget::onStateChangded);
}

QList<int> CUserAuthorityWidget::tickedBits() const {
  QList<int> bits;
  for (int row = 0; row < m_model->rowCount(); ++row) {
    const QStandardItem* item = m_model->item(row, 0);
    if (item && item->checkState() == Qt::Checked) bits << row;
  }
  return bits;
}

void CUserAuthorityWidget::onShowUserAuthority(Kelm_UserInfo user) {
  m_user = user;
  m_model->removeRows(0, m_model->rowCount());
  for (int i = 0; i < UserRules::kRightCount; ++i) {
    auto* number = new QStandardItem(QStringLiteral("%1").arg(i + 1));
    number->setTextAlignment(Qt::AlignCenter);
    number->setCheckable(true);
    // A Right of 5, binary 101, ticks rows 0 and 2, which the table numbers 1 and 3.
    number->setCheckState((user.Right >> i) & 1 ? Qt::Checked : Qt::Unchecked);
    auto* name = new QStandardItem(m_rightNames.value(i));
    name->setTextAlignment(Qt::AlignCenter);
    // The model takes ownership of both items; removeRows deletes them at the next refill.
    m_model->insertRow(i, {number, name});
  }
  {
    // The box tells whether every right is ticked; setting it must not tick them.
    const QSignalBlocker block(m_selectAll);
    m_selectAll->setChecked(tickedBits().size() == UserRules::kRightCount);
  }
  // Cancel is not switched off with the rest, so the read-only view can still be closed by its
  // button.
  const bool editable = user.Type != kAdministratorType;
  m_selectAll->setEnabled(editable);
  m_table->setEnabled(editable);
  m_ok->setEnabled(editable);
}

void CUserAuthorityWidget::onStateChangded(int state) {
  // Any state other than Checked clears the rows. Only the model changes here; m_user keeps its
  // old mask until OK.
  const Qt::CheckState tick = state == Qt::Checked ? Qt::Checked : Qt::Unchecked;
  for (int row = 0; row < m_model->rowCount(); ++row)
    if (QStandardItem* item = m_model->item(row, 0)) item->setCheckState(tick);
}

void CUserAuthorityWidget::onBtnOk() {
  // Only the listed rights are summed: bits 10 to 15 always end 0.
  m_user.Right = UserRules::rightsMask(tickedBits());
  // The card's slot runs inside this emit, so the save has been tried, and any error shown, before
  // the dialog closes.
  emit setUserInfo(m_user);
  accept();
}

void CUserAuthorityWidget::onBtnCancel() { reject(); }
