#include "CNetDetectDialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <memory>

#include "CNetLostConetLogInfo.h"
#include "CNetTrafficDetection.h"
#include "CNetworkTools.h"
#include "widgets/Skin.h"
#include "widgets/buttons/CVCenterButton.h"

CNetDetectDialog::CNetDetectDialog(QWidget* parent) : CDialogWidget(parent, tr("Net Detect")) {
  setObjectName("BoxDialog_CNetDetectDialog");
  auto* box = new QFrame;
  box->setObjectName("BoxDialog");
  auto* column = new QVBoxLayout(box);
  column->setSpacing(0);
  column->setContentsMargins(0, 0, 0, 0);
  contentLayout()->addWidget(box);

  auto* host = new QFrame;
  host->setObjectName("PageHost");
  host->setFixedHeight(500);
  host->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  m_stack = new QStackedLayout(host);
  CNetDetectBaseWidget* const pages[] = {new CNetLostConetLogInfo(box), new CNetworkTools(box),
                                         new CNetTrafficDetection(box)};
  for (int i = 0; i < 3; ++i) {
    m_stack->addWidget(pages[i]);
    m_pages.insert(i, pages[i]);
  }

  const struct {
    QString text;
    const char* icon;
    const char* checkedIcon;
  } buttons[] = {{tr("Local Net Detect"), "/buttons/NetLostInfo.png", "/buttons/NetLostInfo_hover.png"},
                 {tr("Remote Net Detect"), "/buttons/NetTools.png", "/buttons/NetTools_hover.png"},
                 {tr("Net Traffic Detect"), "/buttons/NetTraffic.png", "/buttons/NetTraffic_hover.png"}};
  auto* row = new QHBoxLayout;
  row->setAlignment(Qt::AlignCenter);
  const QString skin = skinPath();
  for (int i = 0; i < 3; ++i) {
    auto* button = new CVCenterButton(box, i, buttons[i].text, QSize(80, 80), skin + buttons[i].icon,
                                      skin + buttons[i].checkedIcon, false);
    button->setFixedSize(160, 100);
    connect(button, &CVCenterButton::clicked, this, &CNetDetectDialog::onButtonClicked);
    row->addWidget(button);
    m_buttons.insert(i, button);
  }
  column->addLayout(row);
  column->addWidget(host);
}

void CNetDetectDialog::openFor(QWidget* page, long deviceId) {
  std::unique_ptr<CNetDetectDialog> own;
  CNetDetectDialog* dialog =
      page ? page->findChild<CNetDetectDialog*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  if (!dialog) {
    dialog = new CNetDetectDialog(page);
    if (!page) own.reset(dialog);
  }
  dialog->initDlg(deviceId);
  dialog->exec();
  dialog->clearData();
}

void CNetDetectDialog::onButtonClicked(int index) { setCurrentIndex(index); }

void CNetDetectDialog::setCurrentIndex(int index) {
  if (CNetDetectBaseWidget* page = m_pages.value(index)) {
    page->startDetect();
    m_stack->setCurrentWidget(page);
  }
  for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) it.value()->setChecked(it.key() == index);
}

int CNetDetectDialog::currentIndex() const { return m_stack->currentIndex(); }

void CNetDetectDialog::initDlg(long deviceId) {
  for (CNetDetectBaseWidget* page : m_pages) page->setDeviceId(deviceId);
  setCurrentIndex(LostLogPage);
}

void CNetDetectDialog::clearData() {
  for (CNetDetectBaseWidget* page : m_pages) page->stopDetect();
}
