// The form for one remote source of a decoder digital channel: name, device
// kind, remote channel (1-32), stream, address, port (digits only), user and
// password. A form only: Ok changes nothing, Cancel and Escape close it.
// GUI thread only.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

class CRemoteChannelCfgPanel : public QDialog {
  Q_OBJECT

 public:
  explicit CRemoteChannelCfgPanel(QWidget* parent = nullptr);

  void setConfigName(const QString& name) { m_configName = name; }
  QString configName() const { return m_configName; }

 public slots:
  void onOk();
  void onCancel();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString m_configName;
};
