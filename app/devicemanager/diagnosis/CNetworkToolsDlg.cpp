/*
 * Puts the ping page into a dialog frame and forwards device, addresses and the stop request to
 * it.
 */
#include "CNetworkToolsDlg.h"

#include <QFrame>
#include <QHBoxLayout>

#include "CNetworkTools.h"

CNetworkToolsDlg::CNetworkToolsDlg(QWidget* parent) : CDialogWidget(parent, tr("Network Tools")) {
  setObjectName("BoxDialog_CNetworkToolsDlg");
  auto* frame = new QFrame;
  frame->setObjectName("MainFrame");
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  m_page = new CNetworkTools(frame);
  layout->addWidget(m_page);
  addContentWidget(frame);
}

void CNetworkToolsDlg::initDlg(long deviceId, const QString& address, const QString& gateway) {
  m_page->setDeviceId(deviceId);
  // Only fills the page; the ping starts when the operator clicks a button there.
  m_page->setAddresses(address, gateway);
}

void CNetworkToolsDlg::clearData() { m_page->stopDetect(); }
