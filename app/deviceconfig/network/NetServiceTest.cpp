#include "network/NetServiceTest.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "framework/CConfigPageBase.h"
#include "framework/DeviceConfigRouter.h"

NetServiceTest::NetServiceTest(CConfigPageBase* page, int testType, QPushButton* button, QLabel* status)
    : QObject(page), m_page(page), m_type(testType), m_button(button), m_status(status) {}

void NetServiceTest::setBinding(long device, int channel) {
  m_device = device;
  m_channel = channel;
}

QString NetServiceTest::text(const char* source) const {
  return QCoreApplication::translate(m_page->metaObject()->className(), source);
}

bool NetServiceTest::start(const char* record, int size) {
  DeviceConfigRouter* router = DeviceConfigRouter::current();
  m_button->setEnabled(false);
  m_status->setText(text("Checking..."));
  if (router && router->saveConfig(m_page, m_type, record, size)) return true;
  m_button->setEnabled(true);
  m_status->setText(text("Checking Failed!"));
  return false;
}

void NetServiceTest::finish(long device, int channel, int result, bool switchOn) {
  m_button->setEnabled(switchOn);
  if (device != m_device || channel != m_channel) {
    m_status->setText(text("Checking Failed!"));
    return;
  }
  m_status->setText(result == 1 ? text("Test Success!") : text("Connect Server Failed!"));
}
