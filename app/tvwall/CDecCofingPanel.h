// The TV-wall page (function page 49): named schemes of decoders laid out on
// a 2000 x 1000 virtual wall, kept per user in DecoderXml.xml. A drawer holds
// the decoder and camera trees (drag only); the combo box chooses the shown
// scheme; New / Modify / Delete work in view mode and Save ends edit mode.
// A decoder's menu offers "Preview" (its display box) and, on the wall in
// edit mode, "Delete"; a double click on the wall opens the box.
//
// A scheme file that could not be read whole was copied aside by the store;
// the page says so once, the first time it is shown. A save that fails is
// reported.
//
// Ownership: the page owns the store, the scene, the display box and the
// panels; the combo entries carry scheme ids. GUI thread only.
#pragma once

#include <QPointer>

#include "tvwall/CXmlDecoderPreProgramManager.h"
#include "widgets/frames/CDropWidget.h"

class CDecoderDisplayBox;
class CDigiChannelCfgPanel;
class CDrawerBox;
class CMyFilterTreeView;
class QAction;
class QComboBox;
class QGraphicsView;
class QLabel;
class QMenu;
class QTVWallScene;
class QToolButton;

class CDecCofingPanel : public CDropWidget {
  Q_OBJECT

 public:
  static constexpr int kDrawerWidth = 190;
  static constexpr int kBoxWidth = 800;
  static constexpr int kBoxHeight = 600;
  // Menu action codes.
  enum MenuCode { MenuPreview = 0, MenuConfig = 1, MenuDelete = 2 };

  explicit CDecCofingPanel(QWidget* parent = nullptr);
  ~CDecCofingPanel() override;

  // Whether a scheme has exactly this name (letter case counts).
  bool hasSchemeName(const QString& name) const;
  // The scheme file of the logged-in user; empty when the user name cannot be a folder name.
  static QString schemeFilePath();

  QTVWallScene* scene() const { return m_scene; }
  QGraphicsView* view() const { return m_view; }
  CXmlDecoderPreProgramManager& store() { return m_store; }
  PreProgramInfo* currentScheme() const { return m_current; }
  bool isEditing() const { return m_editing; }
  CDecoderDisplayBox* displayBox() const { return m_displayBox; }
  CDigiChannelCfgPanel* channelPanel() const { return m_channelPanel; }
  CMyFilterTreeView* decoderTree() const { return m_decoderTree; }
  CMyFilterTreeView* cameraTree() const { return m_cameraTree; }
  int menuDecoderId() const { return m_menuDecoderId; }

  void setVisible(bool visible) override;

 public slots:
  void onTreeDecoderShow();
  void onTreeDecoderConfig();
  void onRemoveWnd();
  void onMenuTriggered(QAction* action);
  void onNewScheme();
  void onModify(bool on);
  void onModify();
  void onRemoveScheme();
  void onSavePreProgram(bool);
  void onSavePreProgram();
  void onComboScheme(int index);
  void onShowDecoderDisplay(int decoderId);
  void onShowDigiChlCfg(int decoderId);
  void onShowDecRightMenu(int decoderId, int nAuto);
  void onShowDecRightMenu(int decoderId);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void fitWall();
  void buildForm();
  void fillSchemeCombo();
  PreProgramInfo* schemeAt(int index);
  bool isDecoderOnline(int decoderId) const;
  void saveAll();
  void reportDamagedFile();

  CDrawerBox* m_drawer;
  QLabel* m_lbScheme;
  QComboBox* m_comboBox;
  QGraphicsView* m_view;
  QToolButton* m_btnNew;
  QToolButton* m_btnModify;
  QToolButton* m_btnDelete;
  QToolButton* m_btnSave;
  CMyFilterTreeView* m_decoderTree;
  CMyFilterTreeView* m_cameraTree;
  QTVWallScene* m_scene;
  CXmlDecoderPreProgramManager m_store;
  CDecoderDisplayBox* m_displayBox = nullptr;
  CDigiChannelCfgPanel* m_channelPanel = nullptr;
  PreProgramInfo* m_current = nullptr;
  int m_menuDecoderId = -1;
  bool m_modified = false;
  bool m_editing = false;
  bool m_newScheme = false;
  bool m_panelWasVisible = false;
  // The path of a damaged file's copy not yet reported.
  QString m_damagedReport;
};
