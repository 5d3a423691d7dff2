#include "tvwall/CDecCofingPanel.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardItem>
#include <QTimer>
#include <QToolButton>

#include "CGlobalLogic.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "devicetree/ModelRoles.h"
#include "kelmconf/PathSanitizer.h"
#include "tvwall/CDecoderDisplayBox.h"
#include "tvwall/CDigiChannelCfgPanel.h"
#include "tvwall/CInputDialog.h"
#include "tvwall/QTVWallScene.h"
#include "widgets/frames/CDrawerBox.h"
#include "widgets/messages/CMessageBox.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/CMyFilterTreeView.h"

namespace {

constexpr int kDecoderType = 3;
// Proposed names end in 1 to this.
constexpr int kMaxProposedNames = 256;
constexpr int kButtonWidth = 100;

QToolButton* toolButton(QWidget* parent, const char* name, int maxHeight) {
  auto* b = new QToolButton(parent);
  b->setProperty("formName", QLatin1String(name));
  b->setAccessibleName(QLatin1String(name));
  b->setMinimumSize(kButtonWidth, 24);
  b->setMaximumSize(kButtonWidth, maxHeight);
  // The style sheet knows the page's buttons by this one name.
  b->setObjectName(QStringLiteral("WhiteToolButton"));
  return b;
}

}  // namespace

CDecCofingPanel::CDecCofingPanel(QWidget* parent) : CDropWidget(parent) {
  setObjectName(QStringLiteral("MainWidget_CDecCofingPanel"));
  buildForm();

  m_decoderTree = new CMyFilterTreeView(this);
  m_decoderTree->setObjectName(QStringLiteral("DecoderTree"));
  m_decoderTree->setModel(CModelManager::Instance()->model(DecoderDeviceTree));
  m_decoderTree->viewport()->installEventFilter(this);
  m_cameraTree = new CMyFilterTreeView(this);
  m_cameraTree->setObjectName(QStringLiteral("CameraTree"));
  m_cameraTree->setModel(CModelManager::Instance()->model(DecoderSourceTree));
  for (CMyFilterTreeView* tree : {m_decoderTree, m_cameraTree}) {
    tree->setDragEnabled(true);
    tree->setDragDropMode(QAbstractItemView::DragOnly);
  }
  m_drawer->setFixedWidth(kDrawerWidth);
  m_drawer->addItem(tr("Decoder"), m_decoderTree);
  m_drawer->addItem(tr("Cameras"), m_cameraTree);
  m_drawer->setCurrentItem(0);

  m_scene = new QTVWallScene(this);
  m_scene->setSceneRect(0, 0, QTVWallScene::kWallWidth, QTVWallScene::kWallHeight);
  m_scene->setOnlineCheck([this](int id) { return isDecoderOnline(id); });
  m_view->setScene(m_scene);
  m_view->setDragMode(QGraphicsView::ScrollHandDrag);

  const int loaded = m_store.loadFromFile(schemeFilePath());
  if (loaded != CXmlDecoderPreProgramManager::kOk && !m_store.keptAsidePath().isEmpty())
    m_damagedReport = m_store.keptAsidePath();
  fillSchemeCombo();

  m_lbScheme->setText(tr("Scheme"));
  m_btnSave->setText(tr("save"));
  m_btnNew->setText(tr("New"));
  m_btnModify->setText(tr("Modify"));
  m_btnDelete->setText(tr("Delete"));

  CGlobalLogic* logic = CGlobalLogic::Instance();
  connect(m_btnSave, &QToolButton::clicked, this, qOverload<>(&CDecCofingPanel::onSavePreProgram));
  connect(m_btnModify, &QToolButton::clicked, this, qOverload<>(&CDecCofingPanel::onModify));
  connect(m_btnNew, &QToolButton::clicked, this, &CDecCofingPanel::onNewScheme);
  connect(m_btnDelete, &QToolButton::clicked, this, &CDecCofingPanel::onRemoveScheme);
  connect(m_scene, &QTVWallScene::doubleClicked, this, &CDecCofingPanel::onShowDecoderDisplay);
  connect(m_scene, &QTVWallScene::rightClicked, this, qOverload<int>(&CDecCofingPanel::onShowDecRightMenu));
  connect(logic, &CGlobalLogic::deviceDisconected, m_scene, &QTVWallScene::onDeviceDisconnect);
  connect(logic, qOverload<int>(&CGlobalLogic::deviceConfigSaved), m_scene, &QTVWallScene::onDeviceConnect);
  // A decoder that logs in again is online again as well.
  connect(logic, &CGlobalLogic::deviceConnected, m_scene, &QTVWallScene::onDeviceConnect);
  // Last, so filling the combo box above did not run the slot.
  connect(m_comboBox, &QComboBox::currentIndexChanged, this, &CDecCofingPanel::onComboScheme);
}

CDecCofingPanel::~CDecCofingPanel() {
  // The items point into the store's records: they go first.
  m_scene->clear();
}

void CDecCofingPanel::buildForm() {
  setObjectName(QStringLiteral("MainWidget_CDecCofingPanel"));
  resize(819, 654);
  auto* outer = new QHBoxLayout(this);
  outer->setObjectName(QStringLiteral("horizontalLayout"));
  outer->setSpacing(0);
  outer->setContentsMargins(0, 0, 0, 0);
  m_drawer = new CDrawerBox(this);
  m_drawer->setObjectName(QStringLiteral("m_drawer"));
  m_drawer->setFrameShape(QFrame::StyledPanel);
  m_drawer->setFrameShadow(QFrame::Raised);
  m_drawer->setMinimumWidth(175);
  outer->addWidget(m_drawer);

  auto* grid = new QGridLayout();
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setSpacing(0);
  grid->setContentsMargins(-1, -1, -1, 0);
  outer->addLayout(grid);

  auto* top = new QWidget(this);
  top->setObjectName(QStringLiteral("TVWallTop"));
  auto* topLayout = new QHBoxLayout(top);
  topLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
  topLayout->setContentsMargins(15, 3, 15, 3);
  m_lbScheme = new QLabel(top);
  m_lbScheme->setObjectName(QStringLiteral("m_lbScheme"));
  m_comboBox = new QComboBox(top);
  m_comboBox->setObjectName(QStringLiteral("m_comboBox"));
  m_comboBox->setMinimumWidth(200);
  topLayout->addWidget(m_lbScheme);
  topLayout->addWidget(m_comboBox);
  topLayout->addStretch();
  grid->addWidget(top, 0, 0, 1, 2);

  m_view = new QGraphicsView(this);
  m_view->setObjectName(QStringLiteral("view"));
  m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->addWidget(m_view, 1, 0, 1, 2);

  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("Bottom"));
  bottom->setMinimumHeight(36);
  auto* bottomLayout = new QHBoxLayout(bottom);
  bottomLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
  bottomLayout->setSpacing(6);
  bottomLayout->setContentsMargins(9, 0, 9, 0);
  bottomLayout->addStretch();
  m_btnNew = toolButton(bottom, "m_btnNew", 24);
  m_btnModify = toolButton(bottom, "m_btnModify", 40);
  m_btnDelete = toolButton(bottom, "m_btnDelete", 40);
  m_btnSave = toolButton(bottom, "m_btnSave", 40);
  for (QToolButton* b : {m_btnNew, m_btnModify, m_btnDelete, m_btnSave}) bottomLayout->addWidget(b);
  grid->addWidget(bottom, 2, 0, 1, 2);
}

QString CDecCofingPanel::schemeFilePath() {
  Kelm_UserInfo user{};
  if (CGlobalLogic::Instance()->getLoginedUser(&user) <= 0) return QString();
  const QString name = QString::fromUtf8(user.Name, qsizetype(qstrnlen(user.Name, sizeof user.Name)));
  // The user name becomes a folder name: nothing that leaves the users' folder.
  if (!PathSanitizer::isSafeComponent(name)) return QString();
  return CMainIni::appDir() + QStringLiteral("/data/users/") + name + QStringLiteral("/DecoderXml.xml");
}

bool CDecCofingPanel::isDecoderOnline(int decoderId) const {
  const QStandardItem* item = CModelManager::Instance()->findDeviceItem(DecoderDeviceTree, decoderId, -1);
  return item && item->data(DeviceRole).toInt() > 0;
}

bool CDecCofingPanel::hasSchemeName(const QString& name) const {
  for (const auto& [id, scheme] : m_store.preProgramMap())
    if (scheme && scheme->name == name) return true;
  return false;
}

PreProgramInfo* CDecCofingPanel::schemeAt(int index) {
  if (index < 0) return nullptr;
  const QVariant id = m_comboBox->itemData(index);
  return id.isValid() ? m_store.findById(id.toInt()) : nullptr;
}

void CDecCofingPanel::fillSchemeCombo() {
  if (m_store.preProgramMap().empty()) {
    m_btnNew->show();
    m_btnModify->hide();
    m_btnSave->hide();
    m_btnDelete->hide();
    return;
  }
  for (const auto& [id, scheme] : m_store.preProgramMap()) {
    m_comboBox->addItem(scheme->name, id);
    if (!scheme->used) continue;
    m_scene->loadPreProgram(scheme.get());
    m_comboBox->setCurrentIndex(m_comboBox->count() - 1);
    onComboScheme(m_comboBox->count() - 1);
  }
  // With no scheme marked as shown last, the one the combo box shows is loaded.
  if (!m_current) onComboScheme(m_comboBox->currentIndex());
  onModify(false);
}

void CDecCofingPanel::onComboScheme(int index) {
  if (m_modified) {
    const int answer = CMessageBox::warning(
        this, tr("Prompt"), tr("Current Scheme has not been saved, do you want to save it or not?"), tr("OK"),
        tr("Cancel"), QString(), 0, 1);
    if (answer == 0) onSavePreProgram(true);
    m_modified = false;
    m_newScheme = false;
  }
  PreProgramInfo* scheme = schemeAt(index);
  if (scheme) {
    scheme->used = true;
    m_scene->loadPreProgram(scheme);
    if (m_current && m_current != scheme) m_current->used = false;
    m_current = scheme;
    onModify(m_newScheme);
    return;
  }
  m_scene->clear();
  m_current = nullptr;
  m_newScheme = false;
  onModify(false);
}

void CDecCofingPanel::onModify(bool on) {
  m_btnNew->setVisible(!on);
  m_btnDelete->setVisible(!on);
  m_btnModify->setVisible(!on);
  m_btnSave->setVisible(on);
  m_scene->setEditable(on);
  m_editing = on;
}

void CDecCofingPanel::onModify() { onModify(true); }

void CDecCofingPanel::saveAll() {
  if (m_store.saveToFile() != CXmlDecoderPreProgramManager::kOk)
    FancyMessageBox::showMessage(tr("The schemes could not be saved."));
}

void CDecCofingPanel::onSavePreProgram(bool) {
  m_btnNew->show();
  m_btnModify->show();
  m_btnDelete->show();
  m_btnSave->hide();
  m_newScheme = false;
  m_editing = false;
  m_modified = false;
  m_scene->setEditable(false);
  saveAll();
}

void CDecCofingPanel::onSavePreProgram() { onSavePreProgram(true); }

void CDecCofingPanel::onNewScheme() {
  QString proposed;
  for (int i = 0; i < kMaxProposedNames; ++i) {
    proposed = tr("New Scheme") + QStringLiteral(" %1").arg(i + 1);
    if (!hasSchemeName(proposed)) break;
  }
  bool ok = false;
  const QString name =
      CInputDialog::getText(this, tr("New Scheme"), tr("Scheme Name:"), QLineEdit::Normal, proposed, &ok);
  if (!ok || name.isEmpty()) return;
  PreProgramInfo* scheme = m_store.addPreProgram(name);
  if (!scheme) {
    FancyMessageBox::showMessage(tr("The schemes could not be saved."));
    return;
  }
  m_newScheme = true;
  m_comboBox->addItem(scheme->name, scheme->id);
  m_comboBox->setCurrentIndex(m_comboBox->count() - 1);
  m_modified = true;
}

void CDecCofingPanel::onRemoveScheme() {
  if (!m_current) return;
  const int id = m_current->id;
  // The wall lets go of the scheme's records before they are freed.
  m_scene->releaseScheme();
  m_current = nullptr;
  m_store.removePreProgram(id);
  m_comboBox->removeItem(m_comboBox->currentIndex());
  onSavePreProgram();
  if (m_comboBox->count() == 0) {
    m_btnModify->hide();
    m_btnDelete->hide();
  }
}

void CDecCofingPanel::onTreeDecoderShow() { onShowDecoderDisplay(m_menuDecoderId); }

void CDecCofingPanel::onTreeDecoderConfig() { onShowDigiChlCfg(m_menuDecoderId); }

void CDecCofingPanel::onRemoveWnd() { m_scene->removeDecoder(m_menuDecoderId); }

void CDecCofingPanel::onMenuTriggered(QAction* action) {
  if (!action) return;
  switch (action->data().toInt()) {
    case MenuPreview: onTreeDecoderShow(); break;
    case MenuConfig: onTreeDecoderConfig(); break;
    case MenuDelete: onRemoveWnd(); break;
    default: break;
  }
}

void CDecCofingPanel::onShowDecRightMenu(int decoderId, int nAuto) {
  m_menuDecoderId = decoderId;
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("DecoderMenu"));
  menu.addAction(tr("Preview"))->setData(int(MenuPreview));
  if (nAuto != 0 && m_editing) menu.addAction(tr("Delete"))->setData(int(MenuDelete));
  connect(&menu, &QMenu::triggered, this, &CDecCofingPanel::onMenuTriggered);
  menu.exec(QCursor::pos());
  m_menuDecoderId = -1;
}

void CDecCofingPanel::onShowDecRightMenu(int decoderId) { onShowDecRightMenu(decoderId, 1); }

void CDecCofingPanel::onShowDecoderDisplay(int decoderId) {
  if (!m_displayBox) {
    m_displayBox = new CDecoderDisplayBox(this);
    m_displayBox->resize(kBoxWidth, kBoxHeight);
    m_displayBox->move(m_view->mapToGlobal(QPoint(0, 0)));
  }
  m_displayBox->setVisible(m_displayBox->setDecoder(decoderId));
}

void CDecCofingPanel::onShowDigiChlCfg(int decoderId) {
  if (!m_channelPanel) m_channelPanel = new CDigiChannelCfgPanel(this);
  m_channelPanel->setDecoderId(decoderId);
  m_channelPanel->show();
}

void CDecCofingPanel::setVisible(bool visible) {
  if (!visible) {
    if (m_displayBox) m_displayBox->hide();
    if (m_channelPanel) {
      m_panelWasVisible = m_channelPanel->isVisible();
      m_channelPanel->hide();
    }
  } else {
    if (m_channelPanel && m_panelWasVisible) m_channelPanel->show();
    if (!m_damagedReport.isEmpty()) QTimer::singleShot(0, this, &CDecCofingPanel::reportDamagedFile);
  }
  CDropWidget::setVisible(visible);
}

void CDecCofingPanel::reportDamagedFile() {
  if (m_damagedReport.isEmpty()) return;
  const QString copy = m_damagedReport;
  m_damagedReport.clear();
  CMessageBox::warning(this, tr("Prompt"),
                       tr("The scheme file could not be read completely. The schemes that could be read are "
                          "shown; the file was kept as %1.")
                           .arg(copy),
                       tr("OK"));
}

void CDecCofingPanel::resizeEvent(QResizeEvent* event) {
  CDropWidget::resizeEvent(event);
  fitWall();
}

void CDecCofingPanel::showEvent(QShowEvent* event) {
  CDropWidget::showEvent(event);
  fitWall();
}

void CDecCofingPanel::fitWall() {
  // The whole wall stays in sight: the view has no scroll bars.
  m_view->fitInView(m_scene->sceneRect(), Qt::KeepAspectRatio);
}

bool CDecCofingPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_decoderTree->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      const QModelIndex index = m_decoderTree->indexAt(mouse->position().toPoint());
      if (index.isValid() && index.data(TreeDeviceTypeRole).toInt() == kDecoderType)
        onShowDecRightMenu(index.data(IdRole).toInt(), 0);
    }
  }
  return CDropWidget::eventFilter(watched, event);
}
