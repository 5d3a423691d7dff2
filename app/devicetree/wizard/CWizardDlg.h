// The device search wizard that a first start with an empty device list
// runs. The program never shows the wizard itself: it calls onNext() at once,
// which with the default choice ("Add devices automatically") runs the
// waiting box while the LAN search started with the main window fills the
// search list (model 6 of the model manager). When the count runs out every
// listed device is added by address, named after its address, in the group of
// its row; each row the engine accepts leaves the list, a refused row stays.
// Closing the box with its close button cancels the adding.
//
// Ownership: the wizard owns its waiting box (made without a parent).
// GUI thread only.
#pragma once

#include <QDialog>
#include <memory>

class CWaitingWidget;
class QCheckBox;
class QLabel;
class QRadioButton;
class QStandardItemModel;
class QToolButton;

class CWizardDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CWizardDlg(QWidget* parent = nullptr);
  ~CWizardDlg() override;

  CWaitingWidget* waitingWidget() const { return m_waiting.get(); }

  // Adds every row of list to the engine and removes the rows it accepted;
  // duplicateCheck lets the engine refuse a known name or address. Returns the
  // number of devices added.
  static int addAllRows(QStandardItemModel& list, bool duplicateCheck);

 signals:
  // Declared for the main window's page selection; the wizard emits neither.
  void sig_action(int page);
  void sig_realPlay();

 public slots:
  void onNext();
  void onAddAllNearbyDevice();
  void onNextDontShowStateChanged(int state);

 private:
  std::unique_ptr<CWaitingWidget> m_waiting;
  QLabel* m_labelTip;
  QRadioButton* m_radioAuto;
  QRadioButton* m_radioManual;
  QCheckBox* m_dontShow;
  QToolButton* m_next;
  QToolButton* m_cancel;
};
