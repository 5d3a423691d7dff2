#include "CWizardDlg.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include "CWaitingWidget.h"
#include "core/facade/CGlobalLogic.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "devicetree/ModelRoles.h"
#include "widgets/frames/ScreenPlacement.h"

namespace {
constexpr int kWidth = 500;
constexpr int kHeight = 300;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 35;
// An add by address (the engine's LAN login type).
constexpr int kLoginFromLan = -1;
// The two further values of an add, which the engine keeps only for vendor 1.
constexpr int kVendorOneExtra1 = 1;
constexpr int kVendorOneExtra2 = 2;

QToolButton* makeButton(const QString& name, const QString& text, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setMinimumSize(kButtonWidth, kButtonHeight);
  button->setProperty("formName", name);
  // The white button style replaces the form name.
  button->setObjectName(QStringLiteral("WhiteToolButton"));
  return button;
}
}  // namespace

// A frameless dialog; Qt 6 gives dialogs no context-help button.
CWizardDlg::CWizardDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("WizardDlg"));
  setWindowTitle(tr("Wizard"));
  setFixedSize(kWidth, kHeight);

  m_labelTip = new QLabel(tr("Select a way to add some devices."), this);
  m_labelTip->setObjectName(QStringLiteral("labelTip"));
  m_radioAuto = new QRadioButton(tr("Add devices automatically"), this);
  m_radioAuto->setObjectName(QStringLiteral("radioButtonAutoAdd"));
  m_radioAuto->setChecked(true);
  m_radioManual = new QRadioButton(tr("Add devices manually"), this);
  m_radioManual->setObjectName(QStringLiteral("radioButtonManualAdd"));
  m_dontShow = new QCheckBox(tr("Do not show next time"), this);
  m_dontShow->setObjectName(QStringLiteral("checkBoxDontShow"));
  m_next = makeButton(QStringLiteral("toolButtonNext"), tr("Ok"), this);
  m_cancel = makeButton(QStringLiteral("toolButtonCancel"), tr("Cancel"), this);

  auto* layout = new QGridLayout(this);
  layout->addWidget(m_labelTip, 0, 0);
  auto* choices = new QVBoxLayout;
  choices->addWidget(m_radioAuto);
  choices->addWidget(m_radioManual);
  choices->addWidget(m_dontShow);
  layout->addLayout(choices, 1, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_next);
  buttons->addWidget(m_cancel);
  layout->addLayout(buttons, 2, 0);

  m_waiting = std::make_unique<CWaitingWidget>(CMainIni::wizardWaitTime(),
                                               tr("Searching for device, please wait ..."));
  connect(m_waiting.get(), &CWaitingWidget::sig_timeout, this, &CWizardDlg::onAddAllNearbyDevice);
  connect(m_cancel, &QToolButton::clicked, this, &QDialog::accept);
  connect(m_next, &QToolButton::clicked, this, &CWizardDlg::onNext);
  connect(m_dontShow, &QCheckBox::stateChanged, this, &CWizardDlg::onNextDontShowStateChanged);
  centreOnScreen(*this);
}

CWizardDlg::~CWizardDlg() = default;

void CWizardDlg::onNext() {
  if (m_radioAuto->isChecked()) {
    hide();
    m_waiting->startCountDown();
    m_waiting->exec();
  } else if (m_radioManual->isChecked()) {
    hide();
  }
}

void CWizardDlg::onAddAllNearbyDevice() {
  QStandardItemModel* list = CModelManager::Instance()->model(SearchDeviceList);
  if (!list) return;
  addAllRows(*list, !CMainIni::autoModifyIp());
}

int CWizardDlg::addAllRows(QStandardItemModel& list, bool duplicateCheck) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  int added = 0;
  int row = 0;
  while (row < list.rowCount()) {
    const QStandardItem* first = list.item(row, 0);
    if (!first) {
      ++row;
      continue;
    }
    const QString address = first->data(AddressRole).toString();
    const int port = first->data(PortRole).toInt();
    const QString serial = first->data(CloudIdRole).toString();
    const QString mac = first->data(MacRole).toString();
    const int vendor = first->data(VendorRole).toInt();
    const QString user = first->data(UserNameRole).toString();
    const QString password = first->data(PasswordRole).toString();
    // The group cell is the row's last column: after the address, and after
    // the vendor column when the list shows one.
    const QStandardItem* groupCell = list.item(row, list.columnCount() - 1);
    const int group = groupCell ? groupCell->data(GroupIdRole).toInt() : 0;
    const int result =
        logic->addDevice(group, kLoginFromLan, address, port, serial + QLatin1Char('_') + mac, user, password,
                         address, vendor, kVendorOneExtra1, kVendorOneExtra2, duplicateCheck);
    if (result > 0) {
      list.removeRow(row);
      ++added;
    } else {
      ++row;
    }
    // The window stays responsive while a long list is added.
    QCoreApplication::processEvents();
  }
  return added;
}

void CWizardDlg::onNextDontShowStateChanged(int state) { CMainIni::setShowWizard(state != Qt::Checked); }
