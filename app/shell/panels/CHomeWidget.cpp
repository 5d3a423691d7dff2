/*
 * Turns a fixed table of functions into buttons and turns clicks into page requests.
 * offerFunctions() looks up each function's page and passes the registered ones to addFunction(),
 * which puts the button into its group's panel. A panel reports a click by function id to
 * onFuctionSelected(), which settles the live-view case, emits the signal and then asks the
 * registry. The registry pointer kept by offerFunctions() is shared by all later clicks.
 */
#include "CHomeWidget.h"

#include <QVBoxLayout>

#include "core/pages/FunctionPageId.h"
#include "core/pages/PageRegistry.h"
#include "widgets/Skin.h"
#include "widgets/WidgetEnvironment.h"
#include "widgets/buttons/CButtonPanel.h"

namespace {
// The first live view's page id; slot n is page kFirstLiveView + n.
constexpr int kFirstLiveView = FunctionPageId::LiveView1;
// Opened when every live-view slot is in use: the last live view.
constexpr int kLastLiveView = FunctionPageId::LiveView4;

// A row's id is what the button reports when clicked. For the live-view row this is not a page of
// its own, so it is resolved at the click.
struct HomeFunction {
  int group;
  int id;
  // The button's pictures: "buttons/home_<image>_normal.png" and its kin.
  const char* image;
};

// What the home page offers, by group, in button order.
constexpr HomeFunction kHomeFunctions[] = {
    {CHomeWidget::GeneralFunctions, FunctionPageId::AnyLiveView, "Monitor"},
    {CHomeWidget::GeneralFunctions, FunctionPageId::RemotePlayback, "RemotePlayback"},
    {CHomeWidget::GeneralFunctions, FunctionPageId::LocalPlayback, "LocalPlayback"},
    {CHomeWidget::GeneralFunctions, FunctionPageId::DeviceManager, "DeviceManager"},
    {CHomeWidget::GeneralFunctions, FunctionPageId::AlarmInfo, "AlarmInfo"},
    {CHomeWidget::GeneralFunctions, FunctionPageId::EMap, "EMap"},
    {CHomeWidget::ConfigManager, FunctionPageId::DeviceConfig, "DeviceConfig"},
    {CHomeWidget::ConfigManager, FunctionPageId::AlarmConfig, "AlarmConfig"},
    {CHomeWidget::ConfigManager, FunctionPageId::RecordSettings, "RecordSettings"},
    {CHomeWidget::ConfigManager, FunctionPageId::RecordPlan, "RecordPlan"},
    {CHomeWidget::ConfigManager, FunctionPageId::SystemConfig, "SystemConfig"},
    {CHomeWidget::ConfigManager, FunctionPageId::ClientUsers, "ClientUsers"},
    {CHomeWidget::ConfigManager, FunctionPageId::TourList, "TourList"},
    {CHomeWidget::Extensions, FunctionPageId::Logs, "Logs"},
    {CHomeWidget::Extensions, FunctionPageId::Backup, "Backup"},
    {CHomeWidget::Extensions, FunctionPageId::TvWall, "TvWall"},
    {CHomeWidget::Extensions, FunctionPageId::BatchUpgrade, "BatchUpgrade"},
    {CHomeWidget::Extensions, FunctionPageId::Cloud, "Cloud"},
};
}  // namespace

CHomeWidget::CHomeWidget(QWidget* parent) : CDropWidget(parent) {
  setObjectName(QStringLiteral("HomeWidget"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The titles stand in the order of the Group values, because the loop uses one index for title,
  // panel and group.
  const QString titles[GroupCount] = {tr("General Functions"), tr("Config Manager"), tr("Extensions")};
  for (int group = 0; group < GroupCount; ++group) {
    auto* panel = new CButtonPanel(this);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    panel->setTitle(titles[group]);
    connect(panel, &CButtonPanel::btnClicked, this, &CHomeWidget::onFuctionSelected);
    layout->addWidget(panel);
    m_panels[size_t(group)] = panel;
  }
}

// Gives null for a number outside the groups, GroupCount included; addFunction() relies on this to
// turn such a group away.
CButtonPanel* CHomeWidget::panel(int group) const {
  return group >= 0 && group < GroupCount ? m_panels[size_t(group)] : nullptr;
}

int CHomeWidget::addFunction(int group, const QString& text, const QString& tip, const QIcon& icon, int id,
                             const QString& imageName) {
  CButtonPanel* target = panel(group);
  if (!target) return -1;
  QSize size(kButtonWidth, kButtonHeight);
  const QIcon picture(skinPath() + QStringLiteral("/buttons/") + imageName + QStringLiteral("_normal.png"));
  // A picture that cannot be loaded has no sizes, and the default of 140 by 100 stays, unscaled.
  // Otherwise the first size is scaled and cut to whole pixels: 101 wide at a scale of 1.25 gives
  // 126.
  if (const QList<QSize> sizes = picture.availableSizes(); !sizes.isEmpty()) {
    const double scale = WidgetEnvironment::current().uiScale();
    size = QSize(int(sizes.first().width() * scale), int(sizes.first().height() * scale));
  }
  target->addButton(text, tip, icon, id, size, imageName);
  return -1;
}

void CHomeWidget::offerFunctions(PageRegistry& registry) {
  // Kept without ownership, so the registry has to outlive the clicks on this page.
  m_registry = &registry;
  for (const HomeFunction& function : kHomeFunctions) {
    // The live-view button opens live views, so it needs the first one's page.
    const int page = function.id == FunctionPageId::AnyLiveView ? kFirstLiveView : function.id;
    const auto info = registry.info(page);
    if (!info) continue;
    // Passes the function's id, not the page looked up above: the live-view button must report
    // AnyLiveView for a slot to be picked at each click.
    addFunction(function.group, info->title, info->title, QIcon(), function.id,
                QLatin1String(kButtonImagePrefix) + QLatin1String(function.image));
  }
}

void CHomeWidget::onFuctionSelected(int id) {
  if (id == FunctionPageId::AnyLiveView) {
    // The allocator marks the slot as used, so it is asked only here, once per click. The test
    // comes first because calling an empty std::function throws.
    const int slot = m_allocateLiveView ? m_allocateLiveView() : -1;
    // Slot 0 opens the first live view and slot 2 the page two ids further on.
    id = slot >= 0 ? kFirstLiveView + slot : kLastLiveView;
  }
  emit selectedFuction(id);
  (m_registry ? *m_registry : PageRegistry::instance()).requestPage(id);
}
