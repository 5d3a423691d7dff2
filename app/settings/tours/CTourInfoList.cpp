#include "CTourInfoList.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstring>

#include "CTourConfigWidget.h"
#include "TourRules.h"
#include "core/facade/CGlobalLogic.h"
#include "core/facade/EventPayload.h"
#include "core/settings/CMainIni.h"
#include "settings/ClientSettingsLog.h"
#include "widgets/Skin.h"
#include "widgets/editors/CItemDeviceNameDelegate.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kTreeWidth = 200;
constexpr int kButtonHeight = 30;
constexpr int kExpandDelayMs = 800;

QString groupText(const Kelm_TourGroupInfo& group) { return EventPayload::field(group.Name); }
}  // namespace

CTourInfoList::CTourInfoList(QWidget* parent) : CDropWidget(parent) {
  QElapsedTimer watch;
  watch.start();
  setObjectName(QStringLiteral("MainWidget_CTourInfoList"));
  auto* pageLayout = new QHBoxLayout(this);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  auto* main = new QFrame(this);
  main->setObjectName(QStringLiteral("MainFrame"));
  pageLayout->addWidget(main);
  auto* mainLayout = new QHBoxLayout(main);
  mainLayout->setContentsMargins(30, 30, 30, 30);
  mainLayout->setSpacing(30);

  auto* treeFrame = new QFrame(main);
  treeFrame->setObjectName(QStringLiteral("TourTreeFrame"));
  treeFrame->setFixedWidth(int(kTreeWidth * CMainIni::uiScale()));
  treeFrame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  auto* treeLayout = new QVBoxLayout(treeFrame);
  treeLayout->setContentsMargins(10, 10, 10, 10);
  m_tree = new QTreeView(treeFrame);
  m_tree->setObjectName(QStringLiteral("TourTreeView"));
  m_tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_add = new QToolButton(treeFrame);
  m_add->setObjectName(QStringLiteral("NormalToolButton"));
  m_add->setAccessibleName(QStringLiteral("TourAddGroup"));
  m_add->setText(tr("Add"));
  m_add->setMinimumHeight(kButtonHeight);
  m_add->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  m_delete = new QToolButton(treeFrame);
  m_delete->setObjectName(QStringLiteral("RedToolButton"));
  m_delete->setAccessibleName(QStringLiteral("TourDeleteGroup"));
  m_delete->setText(tr("Delete"));
  m_delete->setMinimumHeight(kButtonHeight);
  m_delete->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  m_delete->setEnabled(false);
  treeLayout->addWidget(m_tree);
  treeLayout->addWidget(m_add);
  treeLayout->addWidget(m_delete);
  mainLayout->addWidget(treeFrame);

  auto* right = new QFrame(main);
  right->setObjectName(QStringLiteral("MainFrame"));
  // Keeps the tree on the left while the project list is hidden.
  right->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* stack = new QStackedLayout(right);
  stack->setContentsMargins(0, 0, 0, 0);
  mainLayout->addWidget(right);
  qCDebug(lcClientSettings) << "CTourInfoList tm 0" << watch.restart();
  m_projects = new CTourConfigWidget(right);
  stack->addWidget(m_projects);
  qCDebug(lcClientSettings) << "CTourInfoList tm 1" << watch.restart();

  const QString skin = skinPath();
  m_model = new QStandardItemModel(this);
  auto* top = new QStandardItem(QIcon(skin + QStringLiteral("/buttons/tourList.png")), tr("Tour List"));
  top->setData(-1, GroupIdRole);
  top->setEditable(false);
  m_model->appendRow(top);
  m_tree->setModel(m_model);
  m_tree->setIconSize(QSize(22, 22));
  m_tree->setIndentation(15);
  m_delegate = new CItemDeviceNameDelegate(this);
  m_tree->setItemDelegate(m_delegate);
  m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
  m_tree->setEditTriggers(QAbstractItemView::DoubleClicked);
  m_tree->setAllColumnsShowFocus(true);
  m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
  m_tree->setAutoExpandDelay(kExpandDelayMs);
  m_tree->setAnimated(true);
  m_tree->header()->hide();
  m_tree->expandAll();

  CGlobalLogic* logic = CGlobalLogic::Instance();
  connect(m_tree, &QTreeView::pressed, this, &CTourInfoList::onCurrentChanged);
  connect(m_tree, &QTreeView::doubleClicked, this, &CTourInfoList::onEditClicked);
  connect(m_delegate, &QAbstractItemDelegate::closeEditor, this, &CTourInfoList::onCloseEditGroupName);
  connect(m_tree, &QWidget::customContextMenuRequested, this, &CTourInfoList::ShowContextMenu);
  connect(m_add, &QToolButton::clicked, this, &CTourInfoList::onAddGroup);
  connect(m_delete, &QToolButton::clicked, this, &CTourInfoList::onGroupRemoved);
  connect(logic, &CGlobalLogic::tourGroupAdd, this, &CTourInfoList::onTourGroupAdded);
  connect(logic, &CGlobalLogic::tourGroupRemoved, this, &CTourInfoList::onTourGroupRemove);
  qCDebug(lcClientSettings) << "CTourInfoList tm 2" << watch.restart();

  logic->loadTourGroups();
  qCDebug(lcClientSettings) << "CTourInfoList tm 3" << watch.restart();
  m_tree->setCurrentIndex(top->index());
  // Stored groups count from 1, so this normally hides the project list;
  // with the root current there is no group to delete.
  showGroupOrHide(0);
  m_delete->setEnabled(false);
  qCDebug(lcClientSettings) << "CTourInfoList tm 4" << watch.restart();
}

QStandardItem* CTourInfoList::root() const { return m_model->item(0); }

QStandardItem* CTourInfoList::groupItem(int groupId) const {
  QStandardItem* top = root();
  for (int row = 0; row < top->rowCount(); ++row)
    if (top->child(row)->data(GroupIdRole).toInt() == groupId) return top->child(row);
  return nullptr;
}

void CTourInfoList::showGroupOrHide(int groupId) {
  Kelm_TourGroupInfo group;
  std::memset(&group, 0, sizeof group);
  if (CGlobalLogic::Instance()->getTourGroup(groupId, &group) > 0)
    m_projects->initProjectData(groupId, groupText(group));
  else
    m_projects->hide();
}

void CTourInfoList::onTourGroupAdded(Kelm_TourGroupInfo group) {
  // The other host's start-up load announces every stored group again: a
  // group already shown keeps its one row.
  if (groupItem(group.ID)) return;
  const QString name = groupText(group);
  m_projects->initProjectData(group.ID, name);
  auto* item = new QStandardItem(QIcon(skinPath() + QStringLiteral("/buttons/tourTask.png")), name);
  item->setData(group.ID, GroupIdRole);
  item->setEditable(true);
  root()->appendRow(item);
  m_tree->expand(root()->index());
  m_tree->setCurrentIndex(item->index());
  // The current group's projects are shown, as a press on it shows them: a
  // list hidden beside the tree root stayed hidden until the new group was
  // clicked. The start-up load hides it again once every group is in.
  m_projects->show();
  m_delete->setEnabled(true);
}

void CTourInfoList::onTourGroupRemove(int groupId) {
  QStandardItem* item = groupItem(groupId);
  if (!item) return;
  root()->removeRow(item->row());
  m_tree->setCurrentIndex(root()->index());
  showGroupOrHide(root()->data(GroupIdRole).toInt());
}

void CTourInfoList::onAddGroup() {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  for (int i = logic->getTourGroupCount(); i < TourRules::kMaxGroups; ++i) {
    const QString name = TourRules::groupName(i + 1);
    if (logic->tourGroupExists(name)) continue;
    Kelm_TourGroupInfo group;
    std::memset(&group, 0, sizeof group);
    TourRules::storeName(group.Name, name);
    logic->appendTourGroup(&group);
    return;
  }
}

void CTourInfoList::onGroupRemoved() {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  if (logic->isTouring()) {
    FancyMessageBox::showMessage(tr("please stop tour first"));
    return;
  }
  const int groupId = m_tree->currentIndex().data(GroupIdRole).toInt();
  if (groupId < 0) return;
  logic->removeTourGroup(groupId);
}

void CTourInfoList::onCurrentChanged(const QModelIndex& index) {
  const int groupId = index.data(GroupIdRole).toInt();
  if (groupId < 0) {
    m_delete->setEnabled(false);
    m_projects->hide();
    return;
  }
  m_projects->show();
  m_delete->setEnabled(true);
  if (groupId == m_projects->currentGroupId()) return;
  Kelm_TourGroupInfo group;
  std::memset(&group, 0, sizeof group);
  if (CGlobalLogic::Instance()->getTourGroup(groupId, &group) > 0)
    m_projects->initProjectData(groupId, groupText(group));
}

void CTourInfoList::ShowContextMenu(const QPoint& pos) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("TourGroupMenu"));
  QAction* add = menu.addAction(tr("Add Group"));
  QAction* edit = menu.addAction(tr("Edit Group"));
  QAction* remove = menu.addAction(tr("Delete"));
  connect(add, &QAction::triggered, this, &CTourInfoList::onAddGroup);
  connect(edit, &QAction::triggered, this, &CTourInfoList::onEdit);
  connect(remove, &QAction::triggered, this, &CTourInfoList::onGroupRemoved);
  const bool onRoot = m_tree->currentIndex().data(GroupIdRole).toInt() < 0;
  add->setVisible(onRoot);
  edit->setVisible(!onRoot);
  remove->setVisible(!onRoot);
  // Edit before Delete.
  menu.removeAction(remove);
  menu.addAction(remove);
  menu.exec(m_tree->viewport()->mapToGlobal(pos));
}

void CTourInfoList::onEditClicked(const QModelIndex& index) { startEdit(index); }

void CTourInfoList::onEdit() { startEdit(m_tree->currentIndex()); }

void CTourInfoList::startEdit(const QModelIndex& index) {
  if (!index.isValid() || index.data(GroupIdRole).toInt() < 0) return;
  m_oldName = index.data(Qt::DisplayRole).toString();
  m_tree->edit(index);
}

void CTourInfoList::onCloseEditGroupName(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (!line) return;
  bool rowOk = false;
  const int row = line->placeholderText().toInt(&rowOk);
  QStandardItem* item = rowOk ? root()->child(row) : nullptr;
  if (!item) return;
  // Escape leaves the stored name alone; the delegate has written nothing.
  if (hint == QAbstractItemDelegate::RevertModelCache) return;
  const QString text = line->text();
  if (text == m_oldName) return;
  const QString old = m_oldName;
  auto refuse = [&](const QString& message) {
    item->setText(old);
    FancyMessageBox::showMessage(message);
  };
  if (const QString error = TourRules::groupNameError(text); !error.isEmpty()) return refuse(error);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  if (logic->tourGroupExists(text)) return refuse(tr("Group name is already exist"));
  Kelm_TourGroupInfo group;
  std::memset(&group, 0, sizeof group);
  group.ID = item->data(GroupIdRole).toInt();
  TourRules::storeName(group.Name, text);
  if (logic->editTourGroup(group.ID, &group) <= 0) return refuse(tr("Group name edit failed"));
  item->setText(text);
  m_oldName = text;
  FancyMessageBox::showMessage(tr("Group name edit success"));
  m_projects->initProjectData(group.ID, groupText(group));
}

void CTourInfoList::showEvent(QShowEvent* event) {
  CDropWidget::showEvent(event);
  const bool touring = CGlobalLogic::Instance()->isTouring() > 0;
  setEnabled(!touring);
  if (touring) FancyMessageBox::showMessage(tr("please stop tour first"));
}
