/*
 * Fetches the tip page from the page manager, wires it to the manager, the device models and the
 * main window, then places and shows it. Builds without the shell panels just answer null.
 */
#include "shell/DesktopAlarmTip.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/pages/FunctionPageId.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CNorvMainWidget.h"
#ifdef NORV_HAVE_SHELL_PANELS
#include "shell/panels/CDesktopInfoTipWidget.h"
#endif

namespace DesktopAlarmTip {

QWidget* open(CFuncWidgetManager& pages, CNorvMainWidget& window) {
#ifdef NORV_HAVE_SHELL_PANELS
  if (!CMainIni::showAlarmTips()) return nullptr;
  auto* tip = qobject_cast<CDesktopInfoTipWidget*>(pages.widget(FunctionPageId::DesktopAlarmTip));
  // The cast gives null both for a missing page and for one of another type.
  if (!tip) return nullptr;
  QObject::connect(&pages, &CFuncWidgetManager::setAlarmTipWidget, tip,
                   &CDesktopInfoTipWidget::onSetAlarmTipWidget);
  QObject::connect(tip, &CDesktopInfoTipWidget::setActionText, &pages, &CFuncWidgetManager::onSetActionText);
  CModelManager* models = CModelManager::Instance();
  QObject::connect(models, &CModelManager::updateUnprocessedAlarmNum, tip,
                   &CDesktopInfoTipWidget::onUpdateUnprocessedInfoNum);
  // Handed over once here, as the connection above only brings later updates.
  tip->onUpdateUnprocessedInfoNum(0, models->unprocessedAlarmCount());
  // With the window as context, the connection ends with it, so the captured reference cannot
  // dangle.
  QObject::connect(tip, &CDesktopInfoTipWidget::showFunction, &window, [&window](int id) {
    window.onShowWindows();
    window.showFunctionPage(id);
  });
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // On a 1920-pixel-wide area at 0, right() is 1919; a 200-pixel tip lands at x 1699.
    tip->move(area.right() - tip->width() - kScreenMargin, area.bottom() - tip->height() - kScreenMargin);
  }
  tip->show();
  return tip;
#else
  (void)pages;
  (void)window;
  return nullptr;
#endif
}

}  // namespace DesktopAlarmTip
