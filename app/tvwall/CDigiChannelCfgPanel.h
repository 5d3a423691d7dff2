// The form for one decoder digital channel: the channel, enable, single or
// multiple sources, the stay time of each source in a tour and the list of
// remote sources with Insert, Delete, Update and save. It is a form only: it
// reads and writes no configuration (the display box binds sources), keeps
// what was typed between showings, and swallows drops on its list.
// GUI thread only; the TV-wall page owns it.
#pragma once

#include <QDialog>

class CDialogTitle;
class QCheckBox;
class QComboBox;
class QDropEvent;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

class CDigiChannelCfgPanel : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMinStay = 10;
  static constexpr int kMaxStay = 600;

  explicit CDigiChannelCfgPanel(QWidget* parent = nullptr);

  void setDecoderId(int decoderId);
  void setControlsEnabled(bool enabled);

 public slots:
  void onUpdateConfig();
  void onBtnUpdate();
  void onBtnSave();
  void onBtnDelete();
  void onBtnInsert();
  void onBtnCancel();
  void onEnableChanged(bool checked);
  void onTimeCheckChanged(bool checked);
  void onSingleCfgNumChanged(QString text);
  void onStayTimeChanged(QString text);
  void onStayTimeChanged();
  void onCurrentChannelChanged(int index);
  void onDropEvent(QDropEvent* event);
  void onLinkModeChanged(int index);
  void onTreeItemClicked(QTreeWidgetItem* item, int column);
  void onTreeItemDoubleClicked(QTreeWidgetItem* item, int column);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CDialogTitle* m_titlebar;
  QComboBox* m_cmbChannel;
  QCheckBox* m_ckbEnable;
  QCheckBox* m_ckbTimeSyn;
  QComboBox* m_cmbLinkMode;
  QSpinBox* m_sbTourTime;
  QTreeWidget* m_channelList;
};
