// The tour project editor: a project's name, stay time, window layout and the
// channel each window shows while a tour stays on it. Channels come from the
// device tree on the left (tree usage 7): a double click on a channel binds it
// to the active window of a grid that plays nothing (kind 6), whose windows
// only say what they are bound to, and the next window becomes active. The
// split bar under the grid chooses the layout and resets the stay time to
// one OneWndTourTime per window. Save stores the project through the facade;
// the project list creates one editor and reopens it with initProject.
// Threads: GUI thread only.
#pragma once

#include "KelmRecords.h"
#include "videogrid/VideoGridTypes.h"
#include "widgets/frames/CDialogWidget.h"

class CDeviceTreeWidget;
class CVToolBtnPanel;
class CVideoWnd;
class QLineEdit;
class QToolButton;

class CTourProjectConfig : public CDialogWidget {
  Q_OBJECT

 public:
  // The layouts the split bar offers, in its order.
  static constexpr int kSplits[] = {1, 4, 6, 8, 9, 16, 36, 64};

  CTourProjectConfig(QWidget* parent, int groupId);

  // Fills the form for project projectId of group groupId, or for a new
  // project with -1. False, with a notice, when the project cannot be read:
  // the form is then not to be shown.
  bool initProject(int projectId, int groupId);
  // Binds one window (0..63) to a channel; false when the device is unknown
  // or the channel is bound to another window.
  bool bindChannel(int window, int deviceId, int channel, int stream);
  // The bound windows among those shown.
  int boundWindowCount() const;

  const Kelm_ProjectInfo& record() const { return m_record; }
  int editedProjectId() const { return m_editId; }
  CVideoWnd* grid() const { return m_grid; }
  CDeviceTreeWidget* deviceTree() const { return m_tree; }
  CVToolBtnPanel* splitBar() const { return m_splitBar; }
  QLineEdit* nameEdit() const { return m_name; }
  QLineEdit* stayEdit() const { return m_stay; }
  // The text window shows.
  QString windowLabel(int window) const;

 signals:
  // A project was stored, with its stored record.
  void projectEdited(Kelm_ProjectInfo project);

 public slots:
  void onSave();
  // Saves and stays open on a fresh new project of the same group.
  void onContinue();
  void onBindChannel(int deviceId, int channel, int stream, int source);
  void onUnBindWindow(int window);
  void onBindView(int viewId);
  void onVideoOpration(void* hWnd, Btn_Type_EX type);
  void onSetShowWndNum(int count);

 private:
  // Checks the form and writes it into the record; false with a notice.
  bool takeForm();
  // Stores the record; > 0 on success, with a notice on failure.
  int store();
  void label(int window);
  void clearWindow(int window);
  int shownWindows() const;

  Kelm_ProjectInfo m_record;
  int m_editId = -1;
  int m_groupId;
  CDeviceTreeWidget* m_tree;
  CVideoWnd* m_grid;
  CVToolBtnPanel* m_splitBar;
  QLineEdit* m_name;
  QLineEdit* m_stay;
  QToolButton* m_cancel;
  QToolButton* m_save;
};
