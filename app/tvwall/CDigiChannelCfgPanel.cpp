/*
 * Builds a frameless dialog for the channel settings: a channel selector with an enable box, a
 * link mode, a stay time, a list of configured channels and a row of buttons. The constructor
 * creates and fills the controls first and connects them last, so the values it sets do not reach
 * the slots as user changes. Close and the title bar both end in reject(). An event filter on the
 * list's viewport takes drops before the tree can handle them.
 */
#include "tvwall/CDigiChannelCfgPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

#include "core/settings/CMainIni.h"
#include "tvwall/CTreeGridDelegate.h"
#include "widgets/Skin.h"
#include "widgets/frames/CDialogTitle.h"

namespace {

// The parent owns the label, so callers may drop the pointer. The object name is what style sheets
// and findChild() match.
QLabel* label(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  b->setMinimumSize(60, 21);
  return b;
}

}  // namespace

CDigiChannelCfgPanel::CDigiChannelCfgPanel(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CDigiChannelCfgPanel"));
  resize(361, 401);
  m_titlebar = new CDialogTitle(this);
  m_titlebar->setObjectName(QStringLiteral("m_titlebar"));
  m_titlebar->setGeometry(1, 1, 362, 20);
  m_titlebar->setMinimumHeight(20);
  m_titlebar->setDialogLook(CMainIni::appDir() + QStringLiteral("/skin"));
  m_titlebar->setTextColor(titleTextColor());
  // The button is looked up by object name; a title bar without one gives null and nothing is
  // hidden.
  if (auto* maximise = m_titlebar->findChild<QToolButton*>(QStringLiteral("SysMax"))) maximise->hide();

  auto* content = new QWidget(this);
  content->setObjectName(QStringLiteral("layoutWidget"));
  // Placed by hand, not by a layout of the dialog: 10 + 341 leaves 10 of the 361 on the right, and
  // 30 + 361 leaves 10 of the 401 at the bottom. A change to the dialog's size has to be repeated
  // here.
  content->setGeometry(10, 30, 341, 361);
  // Five columns: in the field rows the labels span columns 0 and 1 and the fields start at 2,
  // while the list and the button row span all five.
  auto* grid = new QGridLayout(content);
  grid->setSpacing(6);
  grid->setContentsMargins(0, 0, 0, 0);

  QLabel* channel = label(content, "m_lbChannel", tr("Channel"));
  channel->setMinimumWidth(85);
  m_cmbChannel = new QComboBox(content);
  m_cmbChannel->setObjectName(QStringLiteral("m_cmbChannel"));
  m_cmbChannel->setMinimumWidth(100);
  m_ckbEnable = new QCheckBox(tr("Enable"), content);
  m_ckbEnable->setObjectName(QStringLiteral("m_ckbEnable"));
  grid->addWidget(channel, 0, 0, 1, 2);
  grid->addWidget(m_cmbChannel, 0, 2, 1, 2);
  grid->addWidget(m_ckbEnable, 0, 4);
  // The other columns have no stretch, so spare width goes to the last one and the fields stay
  // together on the left.
  grid->setColumnStretch(4, 2);

  m_ckbTimeSyn = new QCheckBox(tr("TimeSyn"), content);
  m_ckbTimeSyn->setObjectName(QStringLiteral("m_ckbTimeSyn"));
  grid->addWidget(m_ckbTimeSyn, 1, 2);

  m_cmbLinkMode = new QComboBox(content);
  m_cmbLinkMode->setObjectName(QStringLiteral("m_cmbLinkMode"));
  m_cmbLinkMode->setFixedWidth(140);
  grid->addWidget(label(content, "m_lbLinkMode", tr("LinkMode")), 2, 0, 1, 2);
  grid->addWidget(m_cmbLinkMode, 2, 2, 1, 2);

  m_sbTourTime = new QSpinBox(content);
  m_sbTourTime->setObjectName(QStringLiteral("m_sbTourTime"));
  m_sbTourTime->setFixedWidth(80);
  m_sbTourTime->setButtonSymbols(QAbstractSpinBox::NoButtons);
  // Limits typed values too, since the spin box has no arrow buttons. Setting the range can change
  // the value, which is harmless here because textChanged is not connected yet.
  m_sbTourTime->setRange(kMinStay, kMaxStay);
  grid->addWidget(label(content, "m_lbStayTime", tr("StayTime")), 3, 0, 1, 2);
  grid->addWidget(m_sbTourTime, 3, 2);
  grid->addWidget(label(content, "m_lbSecond", tr("Second")), 3, 3);

  auto* line = new QFrame(content);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  grid->addWidget(label(content, "m_lbCfgList", tr("ConfigureList")), 4, 0);
  grid->addWidget(line, 4, 1, 1, 4);

  m_channelList = new QTreeWidget(content);
  m_channelList->setObjectName(QStringLiteral("m_channelList"));
  m_channelList->setHeaderLabels({tr("No"), tr("ConfigureName"), tr("RemoteChannel")});
  m_channelList->header()->setDefaultAlignment(Qt::AlignCenter);
  m_channelList->header()->setDefaultSectionSize(40);
  m_channelList->setColumnWidth(0, 40);
  // The third column gets no width of its own: a tree's header stretches its last section over
  // what is left, about 341 - 40 - 140 = 161 less the frame.
  m_channelList->setColumnWidth(1, 140);
  m_channelList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_channelList->setIndentation(0);
  m_channelList->setDragDropMode(QAbstractItemView::DropOnly);
  // A view does not take ownership of its delegate, so the tree is passed as its parent to have it
  // deleted along.
  m_channelList->setItemDelegate(new CTreeGridDelegate(m_channelList));
  // Drops on an item view are delivered to its viewport, so a filter on the tree itself would not
  // see them.
  m_channelList->viewport()->installEventFilter(this);
  grid->addWidget(m_channelList, 5, 0, 1, 5);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  QPushButton* remove = button(content, "m_btnDelete", tr("Delete"));
  QPushButton* insert = button(content, "m_btnInsert", tr("Insert"));
  QPushButton* update = button(content, "m_btnUpdate", tr("Update"));
  QPushButton* save = button(content, "m_btnSave", tr("save"));
  QPushButton* close = button(content, "m_btnClose", tr("Close"));
  for (QPushButton* b : {remove, insert, update, save, close}) buttons->addWidget(b);
  grid->addLayout(buttons, 6, 0, 1, 5);

  // Adding the first item moves the current index from -1 to 0 and emits a change. The connection
  // is made further down, so the slot is called once by hand with 0, the index of "Single".
  m_cmbLinkMode->addItem(tr("Single"));
  m_cmbLinkMode->addItem(tr("Multiple"));
  onLinkModeChanged(0);

  // Replaces the dialog's default flags; with a parent it is still a window of its own. Changing
  // flags hides a visible widget, so this belongs before the first show.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  // The class selector keeps the border off the child widgets, which would inherit a rule without
  // one.
  setStyleSheet(QStringLiteral("CDigiChannelCfgPanel{border:1px solid black;}"));
  // A hidden widget takes no room in the grid, so row 1 collapses. The box must still exist,
  // because setControlsEnabled() uses it.
  m_ckbTimeSyn->hide();

  connect(m_titlebar, &CDialogTitle::closed, this, &CDigiChannelCfgPanel::reject);
  connect(m_cmbChannel, &QComboBox::currentIndexChanged, this,
          &CDigiChannelCfgPanel::onCurrentChannelChanged);
  connect(m_cmbLinkMode, &QComboBox::currentIndexChanged, this, &CDigiChannelCfgPanel::onLinkModeChanged);
  connect(m_channelList, &QTreeWidget::itemClicked, this, &CDigiChannelCfgPanel::onTreeItemClicked);
  connect(m_channelList, &QTreeWidget::itemDoubleClicked, this,
          &CDigiChannelCfgPanel::onTreeItemDoubleClicked);
  // clicked fires only for the user's clicks, so a setChecked() from code does not call the slot;
  // toggled would.
  connect(m_ckbEnable, &QCheckBox::clicked, this, &CDigiChannelCfgPanel::onEnableChanged);
  connect(m_ckbTimeSyn, &QCheckBox::clicked, this, &CDigiChannelCfgPanel::onTimeCheckChanged);
  // The slot has two overloads, one without arguments, so the one taking the text must be named.
  // Unlike clicked, textChanged also fires when code changes the value.
  connect(m_sbTourTime, &QSpinBox::textChanged, this,
          qOverload<QString>(&CDigiChannelCfgPanel::onStayTimeChanged));
  connect(update, &QPushButton::clicked, this, &CDigiChannelCfgPanel::onBtnUpdate);
  connect(save, &QPushButton::clicked, this, &CDigiChannelCfgPanel::onBtnSave);
  connect(close, &QPushButton::clicked, this, &CDigiChannelCfgPanel::onBtnCancel);
  connect(remove, &QPushButton::clicked, this, &CDigiChannelCfgPanel::onBtnDelete);
  connect(insert, &QPushButton::clicked, this, &CDigiChannelCfgPanel::onBtnInsert);
}

void CDigiChannelCfgPanel::setDecoderId(int) {}

// The channel selector, the enable box and the buttons are left out, so they stay usable in both
// states.
void CDigiChannelCfgPanel::setControlsEnabled(bool enabled) {
  m_ckbTimeSyn->setEnabled(enabled);
  m_cmbLinkMode->setEnabled(enabled);
  m_sbTourTime->setEnabled(enabled);
  m_channelList->setEnabled(enabled);
}

void CDigiChannelCfgPanel::onUpdateConfig() {}
void CDigiChannelCfgPanel::onBtnUpdate() {}
void CDigiChannelCfgPanel::onBtnSave() { onStayTimeChanged(); }
void CDigiChannelCfgPanel::onBtnDelete() {}
void CDigiChannelCfgPanel::onBtnInsert() {}
void CDigiChannelCfgPanel::onBtnCancel() { reject(); }
void CDigiChannelCfgPanel::onEnableChanged(bool) {}
void CDigiChannelCfgPanel::onTimeCheckChanged(bool) {}
void CDigiChannelCfgPanel::onSingleCfgNumChanged(QString) {}
void CDigiChannelCfgPanel::onStayTimeChanged(QString) {}
void CDigiChannelCfgPanel::onStayTimeChanged() {}
void CDigiChannelCfgPanel::onCurrentChannelChanged(int) {}
// Accepting tells the drag's source that the drop was taken, although the list is not changed.
void CDigiChannelCfgPanel::onDropEvent(QDropEvent* event) { event->accept(); }
void CDigiChannelCfgPanel::onLinkModeChanged(int) {}
void CDigiChannelCfgPanel::onTreeItemClicked(QTreeWidgetItem*, int) {}
void CDigiChannelCfgPanel::onTreeItemDoubleClicked(QTreeWidgetItem*, int) {}

bool CDigiChannelCfgPanel::eventFilter(QObject* watched, QEvent* event) {
  // Nothing may be dropped into the source list.
  if (watched == m_channelList->viewport() && event->type() == QEvent::Drop) {
    onDropEvent(static_cast<QDropEvent*>(event));
    // Returning true ends the handling here; otherwise the tree would go on to process the drop
    // and could insert items.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
