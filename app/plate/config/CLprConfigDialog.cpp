/*
 * Assembles the setting pages into one tab widget and passes the device and channel on to them.
 * Pages added through addTab are also kept in m_pages, so one loop reaches them; the import and
 * export page is held and served separately.
 */
#include "CLprConfigDialog.h"

#include <QGridLayout>
#include <QIcon>
#include <QTabWidget>
#include <QToolButton>

#include "CLPRAutoConrolGateWidget.h"
#include "CLPRBlackWhiteListImportOrExportWidget.h"
#include "CLPREntryExitSetWidget.h"
#include "CLprBlackWhiteListConfigWidget.h"
#include "PlateSettingWidget.h"
#include "led/CLPRLedShowConfigWidget.h"
#include "widgets/Skin.h"
#include "widgets/frames/CTabWidget.h"

CLprConfigDialog::CLprConfigDialog(QWidget* parent) : CBoxDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  resize(919, 568);
  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setSpacing(6);
  grid->setContentsMargins(10, 50, 10, 10);
  m_tabs = new CTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("tabWidgetLPRConfig"));
  grid->addWidget(m_tabs, 0, 0);

  setWindowTitle(tr("Plate Config"));
  setObjectName(QStringLiteral("BoxDialog_CLprConfigDialog"));
  setTitleBold(true);
  // This maximum is smaller than the size set above and shrinks the dialog to 750 x 520. kCloseX
  // relies on that width: 725 plus the button's 25 reaches the right edge.
  setMaximumSize(750, 520);
  addTab(new CLPREntryExitSetWidget(this), tr("Entry Exit Set"));
  addTab(new CLPRAutoConrolGateWidget(this), tr("Auto Control Gate"));
  addTab(new CLPRLedShowConfigWidget(this), tr("Led Config"));
  addTab(new CLprBlackWhiteListConfigWidget(this), tr("Black and White List Mode"));
  m_importExport = new CLPRBlackWhiteListImportOrExportWidget(this);
  m_tabs->addTab(m_importExport, tr("Import and Export"));

  auto* close = new QToolButton(this);
  close->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  close->setFixedSize(25, 25);
  close->setObjectName(QStringLiteral("SysClose"));
  close->setToolTip(tr("Close"));
  close->setIcon(QIcon(skinPath() + QStringLiteral("/buttons/sys_cls.png")));
  // The button is in no layout; it sits in the band that the grid's top margin of 50 keeps free.
  close->move(kCloseX, 0);
  connect(close, &QToolButton::clicked, this, &CLprConfigDialog::close);
}

void CLprConfigDialog::addTab(PlateSettingWidget* tab, const QString& text) {
  m_pages.append(tab);
  m_tabs->addTab(tab, text);
}

void CLprConfigDialog::setDeviceChannel(int device, int channel) {
  // A page sends its read from its show event, so the target should be in place before the dialog
  // is shown.
  for (PlateSettingWidget* tab : m_pages) tab->setDeviceChannel(device, channel);
  m_importExport->setDeviceChannel(device, channel);
}
