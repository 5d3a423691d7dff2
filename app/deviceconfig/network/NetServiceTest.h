// The test of a network service tab (the e-mail and FTP servers): the form,
// written into the tab's record, goes to the device under the test's own
// type while only the button waits, and the status label beside it tells the
// outcome - "Test Success!", "Connect Server Failed!", or "Checking
// Failed!" for an answer about another device or channel than the one the
// tab was read for. The texts are the tab's own. GUI thread only.
#pragma once

#include <QObject>

class CConfigPageBase;
class QLabel;
class QPushButton;

class NetServiceTest : public QObject {
  Q_OBJECT

 public:
  NetServiceTest(CConfigPageBase* page, int testType, QPushButton* button, QLabel* status);

  // The device and channel the tab's record was last read for.
  void setBinding(long device, int channel);
  // Sends size bytes of record as the test; false when nothing went out.
  bool start(const char* record, int size);
  // The device's answer; switchOn: the tab's switch lets the button be used.
  void finish(long device, int channel, int result, bool switchOn);

 private:
  QString text(const char* source) const;

  CConfigPageBase* m_page;
  int m_type;
  QPushButton* m_button;
  QLabel* m_status;
  long m_device = 0;
  int m_channel = 0;
};
