// The in-table address editor over a searched device's IP cell: address,
// port, mask, gateway, login name and password, and OK, which changes the
// device without login through the facade's blocking call. That call runs
// on a worker thread while the editor shows "Please Wait" with OK disabled;
// its result comes back queued. A success emits ipSaved with the device's
// LAN key and what was sent: the table may have been sorted or refilled
// meanwhile, so the answer names its device, not a row.
//
// Threads: GUI thread; the worker (a page worker, PageWorkers) only calls
// the facade, and its result reaches this editor only if it still exists.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

class CModifyIPWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 168;
  static constexpr int kHeight = 154;

  explicit CModifyIPWidget(QWidget* parent = nullptr);

  void setKey(const QString& key) { m_key = key; }
  QString key() const { return m_key; }
  void setIP(const QString& ip);
  void setPort(int port);
  void setSubMask(const QString& mask);
  void setGateway(const QString& gateway);
  // Whether a change is waiting for the device's answer.
  bool busy() const { return m_busy; }

 signals:
  void ipSaved(const QString& key, const QString& ip, int port, const QString& submask,
               const QString& gateway);

 public slots:
  void onSave();

 private:
  void onResult(int result, const QString& key, const QString& ip, int port, const QString& mask,
                const QString& gateway);

  QLineEdit* m_ip;
  QLineEdit* m_port;
  QLineEdit* m_mask;
  QLineEdit* m_gateway;
  QLineEdit* m_user;
  QLineEdit* m_password;
  QToolButton* m_ok;
  QLabel* m_wait;
  QString m_key;
  bool m_busy = false;
};
