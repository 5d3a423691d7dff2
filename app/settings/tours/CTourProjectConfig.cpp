#include "CTourProjectConfig.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "TourRules.h"
#include "core/facade/CGlobalLogic.h"
#include "core/facade/EventPayload.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CDeviceTreeWidget.h"
#include "videogrid/CVToolBtnPanel.h"
#include "videogrid/CVideoWnd.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kTreeUsage = 7;
constexpr int kToolStyle = 6;
constexpr int kFirstShown = 4;
constexpr int kNewStay = 20;
constexpr int kMaxStayWindows = 640;  // the stay edit takes up to this many windows' time
constexpr int kIpCamera = 2;
constexpr int kTreeWidth = 200;
constexpr int kMinWidth = 900;
constexpr int kMaxWidth = 9000;
constexpr int kHeight = 600;
constexpr int kSplitBarHeight = 60;
constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 30;

int scaled(int pixels) { return int(pixels * CMainIni::uiScale()); }
}  // namespace

CTourProjectConfig::CTourProjectConfig(QWidget* parent, int groupId)
    : CDialogWidget(parent, tr("Tour Config")), m_groupId(groupId) {
  setObjectName(QStringLiteral("BoxDialog_CTourProjectConfig"));
  std::memset(&m_record, 0, sizeof m_record);
  setMinimumSize(scaled(kMinWidth), scaled(kHeight));
  setMaximumSize(scaled(kMaxWidth), scaled(kHeight));

  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("TourProjectMainFrame"));
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(10, 10, 20, 10);
  addContentWidget(frame);

  m_tree = new CDeviceTreeWidget(frame, kTreeUsage);
  m_tree->setMinimumWidth(scaled(kTreeWidth));
  m_tree->setMaximumWidth(scaled(kTreeWidth));
  m_tree->setMinimumHeight(200);
  m_tree->setMaximumHeight(65535);
  m_tree->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  row->addWidget(m_tree);

  auto* column = new QVBoxLayout;
  column->setContentsMargins(10, 0, 0, 0);
  column->setSpacing(0);
  row->addLayout(column);

  auto* fields = new QHBoxLayout;
  fields->setContentsMargins(10, 10, 10, 10);
  fields->setSpacing(10);
  fields->addWidget(new QLabel(tr("Project Name"), frame));
  m_name = new QLineEdit(frame);
  m_name->setObjectName(QStringLiteral("TourProjectName"));
  m_name->setContextMenuPolicy(Qt::NoContextMenu);
  m_name->setMinimumSize(100, 25);
  m_name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  m_name->setMaxLength(TourRules::kProjectNameChars);
  fields->addWidget(m_name);
  fields->addStretch();
  fields->addWidget(new QLabel(tr("StayTime"), frame));
  m_stay = new QLineEdit(QStringLiteral("20"), frame);
  m_stay->setObjectName(QStringLiteral("TourProjectStay"));
  m_stay->setContextMenuPolicy(Qt::NoContextMenu);
  m_stay->setMinimumSize(100, 25);
  m_stay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  m_stay->setValidator(new QIntValidator(0, kMaxStayWindows * CMainIni::oneWndTourTime(), m_stay));
  fields->addWidget(m_stay);
  fields->addWidget(new QLabel(tr("(Seconds)"), frame));
  column->addLayout(fields);

  m_grid = new CVideoWnd(frame);
  m_grid->setObjectName(QStringLiteral("TourProjectGrid"));
  m_grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_grid->Init(VideoWndTourEditor, CVideoWnd::kMaxWindows, kToolStyle);
  m_grid->SetShowWndNum(kFirstShown);
  m_grid->SetActiveWnd(0);
  m_grid->SetProportionEnabled(true);
  m_stay->setText(QString::number(kFirstShown * CMainIni::oneWndTourTime()));
  column->addWidget(m_grid, 1);

  m_splitBar = new CVToolBtnPanel(kSplits, int(std::size(kSplits)), frame, VideoWndTourEditor);
  m_splitBar->setObjectName(QStringLiteral("VToolBtnPanel"));
  m_splitBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_splitBar->setMaximumHeight(scaled(kSplitBarHeight));
  column->addWidget(m_splitBar);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 10, 0, 10);
  buttons->setSpacing(20);
  buttons->addStretch();
  m_cancel = new QToolButton(frame);
  m_cancel->setObjectName(QStringLiteral("WhiteToolButton"));
  m_cancel->setAccessibleName(QStringLiteral("TourProjectCancel"));
  m_cancel->setText(tr("Cancel"));
  m_cancel->setFixedSize(kButtonWidth, kButtonHeight);
  m_save = new QToolButton(frame);
  m_save->setObjectName(QStringLiteral("NormalToolButton"));
  m_save->setAccessibleName(QStringLiteral("TourProjectSave"));
  m_save->setText(tr("Save"));
  m_save->setFixedSize(kButtonWidth, kButtonHeight);
  buttons->addWidget(m_cancel);
  buttons->addWidget(m_save);
  buttons->addStretch();
  column->addLayout(buttons);

  // The grid learns the new count before the stay time is reset.
  connect(m_splitBar, &CVToolBtnPanel::changeWindowMode, m_grid, &CVideoWnd::SetShowWndNum);
  connect(m_cancel, &QToolButton::clicked, this, &QWidget::close);
  connect(m_save, &QToolButton::clicked, this, &CTourProjectConfig::onSave);
  connect(m_tree, &CDeviceTreeWidget::realPlay, this, &CTourProjectConfig::onBindChannel);
  connect(m_tree, &CDeviceTreeWidget::doubleClickedView, this, &CTourProjectConfig::onBindView);
  connect(m_grid, &CVideoWnd::wndBtnClicked, this, &CTourProjectConfig::onVideoOpration);
  connect(m_splitBar, &CVToolBtnPanel::changeWindowMode, this, &CTourProjectConfig::onSetShowWndNum);
}

int CTourProjectConfig::shownWindows() const { return m_grid->GetPageWndCount(0); }

QString CTourProjectConfig::windowLabel(int window) const {
  const ProjectWindow& entry = m_record.Windows[window];
  Kelm_DeviceInfo device;
  std::memset(&device, 0, sizeof device);
  if (!entry.isValid || CGlobalLogic::Instance()->getDeviceInfo(entry.DeviceID, &device) <= 0)
    return tr("Unbinding Channel");
  const QString stream = entry.Stream == 0 ? tr("Main Stream") : tr("Sub Stream");
  const QString name = EventPayload::field(device.Name);
  if (device.DeviceType == kIpCamera) return name + QStringLiteral(" - ") + stream;
  return QStringLiteral("%1 - %2 - ").arg(name).arg(entry.Channel + 1) + stream;
}

void CTourProjectConfig::label(int window) {
  m_grid->SetWndMessage(m_grid->GetWndHandleByIndex(window), windowLabel(window));
}

void CTourProjectConfig::clearWindow(int window) {
  if (window < 0 || window >= KELM_PROJECT_WINDOWS) return;
  std::memset(&m_record.Windows[window], 0, sizeof m_record.Windows[window]);
  label(window);
}

bool CTourProjectConfig::initProject(int projectId, int groupId) {
  m_groupId = groupId;
  CGlobalLogic* logic = CGlobalLogic::Instance();
  const int count = logic->getTourProjectsCountByGroupID(groupId);
  if (projectId < 0) {
    m_editId = -1;
    std::memset(m_record.Name, 0, sizeof m_record.Name);
    TourRules::storeName(m_record.Name, QStringLiteral("%1 %2").arg(tr("Project")).arg(count + 1));
    m_record.GroupID = groupId;
    m_record.StayTime = kNewStay;
    m_record.WindowMode = kFirstShown;
    std::memset(m_record.Windows, 0, sizeof m_record.Windows);
  } else {
    Kelm_ProjectInfo stored;
    std::memset(&stored, 0, sizeof stored);
    // A project that cannot be read is not opened: its form would be saved
    // over whichever project was edited before.
    if (logic->getTourProject(projectId, &stored) <= 0) {
      FancyMessageBox::showMessage(tr("Tour project read failed"));
      return false;
    }
    m_record = stored;
    m_editId = projectId;
  }
  // A stored layout comes from a file: only counts the grid can show.
  m_grid->SetShowWndNum(std::clamp(m_record.WindowMode, 1, CVideoWnd::kMaxWindows));
  for (int i = 0; i < KELM_PROJECT_WINDOWS; ++i) label(i);
  m_name->setText(EventPayload::field(m_record.Name));
  m_stay->setText(QString::number(m_record.StayTime));
  return true;
}

bool CTourProjectConfig::bindChannel(int window, int deviceId, int channel, int stream) {
  if (window < 0 || window >= KELM_PROJECT_WINDOWS) return false;
  Kelm_DeviceInfo device;
  std::memset(&device, 0, sizeof device);
  if (CGlobalLogic::Instance()->getDeviceInfo(deviceId, &device) <= 0) return false;
  for (int i = 0; i < KELM_PROJECT_WINDOWS; ++i) {
    const ProjectWindow& entry = m_record.Windows[i];
    if (i != window && entry.isValid && entry.DeviceID == deviceId && entry.Channel == channel) {
      FancyMessageBox::showMessage(tr("Channel has been binded!"));
      return false;
    }
  }
  ProjectWindow& entry = m_record.Windows[window];
  entry.isValid = 1;
  entry.DeviceID = deviceId;
  entry.Channel = channel;
  entry.Stream = stream;
  label(window);
  return true;
}

int CTourProjectConfig::boundWindowCount() const {
  const int shown = std::min(shownWindows(), KELM_PROJECT_WINDOWS);
  int bound = 0;
  for (int i = 0; i < shown; ++i)
    if (m_record.Windows[i].isValid) ++bound;
  return bound;
}

void CTourProjectConfig::onBindChannel(int deviceId, int channel, int stream, int) {
  const int window = m_grid->GetWndIndex(m_grid->GetActiveWnd());
  if (bindChannel(window, deviceId, channel, stream)) m_grid->ActiveNext(false);
}

void CTourProjectConfig::onUnBindWindow(int window) { clearWindow(window); }

void CTourProjectConfig::onVideoOpration(void* hWnd, Btn_Type_EX type) {
  if (type != Btn_Stop) return;
  clearWindow(m_grid->GetWndIndex(hWnd));
}

void CTourProjectConfig::onSetShowWndNum(int count) {
  m_stay->setText(QString::number(count * CMainIni::oneWndTourTime()));
}

void CTourProjectConfig::onBindView(int viewId) {
  ViewProjectInfo view;
  std::memset(&view, 0, sizeof view);
  if (CGlobalLogic::Instance()->getViewProject(viewId, &view) <= 0) return;
  if (view.WindowMode > KELM_PROJECT_WINDOWS || view.WindowMode < 0) {
    FancyMessageBox::showMessage(
        QStringLiteral("%1 %2").arg(tr("Max Window Num is")).arg(KELM_PROJECT_WINDOWS));
    return;
  }
  for (int i = 0; i < KELM_PROJECT_WINDOWS; ++i) clearWindow(i);
  m_grid->SetShowWndNum(view.WindowMode);
  onSetShowWndNum(view.WindowMode);
  for (int i = 0; i < view.WindowMode; ++i) {
    const ProjectWindow& entry = view.Windows[i];
    if (entry.isValid) bindChannel(i, entry.DeviceID, entry.Channel, entry.Stream);
  }
}

bool CTourProjectConfig::takeForm() {
  const int bound = boundWindowCount();
  if (bound == 0) {
    FancyMessageBox::showMessage(tr("Bind at least one camera !"));
    return false;
  }
  const int windows = shownWindows();
  const int least = TourRules::minimumStay(std::min(bound, windows), CMainIni::oneWndTourTime());
  bool isNumber = false;
  int stay = m_stay->text().toInt(&isNumber);
  if (!isNumber) stay = 0;
  if (stay < least) {
    FancyMessageBox::showMessage(
        QStringLiteral("%1 %2 %3").arg(tr("stay time max more than")).arg(least).arg(tr("seconds")));
    return false;
  }
  const QString name = m_name->text();
  CGlobalLogic* logic = CGlobalLogic::Instance();
  if (m_editId < 0 && logic->tourProjectExists(name, m_groupId)) {
    FancyMessageBox::showMessage(tr("Tour name already exist !"));
    return false;
  }
  if (name.contains(QLatin1Char('\''))) {
    FancyMessageBox::showMessage(tr("name can't contains American single quotes!"));
    return false;
  }
  // Refused rather than cut: the stored name must be the one typed.
  if (!TourRules::fitsField(name, sizeof m_record.Name)) {
    FancyMessageBox::showMessage(tr("Name too long"));
    return false;
  }
  m_record.GroupID = m_groupId;
  m_record.WindowMode = windows;
  m_record.StayTime = stay;
  TourRules::storeName(m_record.Name, name);
  return true;
}

int CTourProjectConfig::store() {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  int result = 0;
  if (m_editId >= 0) {
    m_record.TourIndex = m_editId;
    result = logic->editTourProject(m_editId, &m_record);
  } else {
    result = logic->appendTourProject(&m_record);
  }
  if (result <= 0) FancyMessageBox::showMessage(tr("Save tour project failed"));
  return result;
}

void CTourProjectConfig::onSave() {
  if (!takeForm()) return;
  // A refused store keeps the dialog open with what the operator entered.
  if (store() <= 0) return;
  emit projectEdited(m_record);
  close();
}

void CTourProjectConfig::onContinue() {
  if (!takeForm()) return;
  if (store() <= 0) return;
  emit projectEdited(m_record);
  initProject(-1, m_groupId);
}
