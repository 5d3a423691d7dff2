// The cloud page (page id 17): a form for a cloud server's address, port,
// user name and password with an OK button. It loads, checks and stores
// nothing: the cloud service's addresses live in the settings' "Cloud" group,
// which this page does not touch. The password field is masked.
// GUI thread only.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class CMyCloudWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 769;
  static constexpr int kHeight = 482;

  explicit CMyCloudWidget(QWidget* parent = nullptr);
};
