#include "shell/CMainTab.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/settings/CMainIni.h"
#include "widgets/Skin.h"

namespace {
// Height of the picture button at scale 1.
constexpr double kButtonHeight = 80;
// Where the close button sits: flush with the right edge, one pixel above the top.
constexpr int kCloseTop = -1;
}  // namespace

CMainTab::CMainTab(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MainTab"));
  setAcceptDrops(false);
  setCursor(Qt::PointingHandCursor);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_button = new QToolButton(this);
  m_button->setObjectName(QStringLiteral("MainTapButton"));
  m_button->setCheckable(true);
  m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_button->setFixedHeight(int(kButtonHeight * CMainIni::uiScaleF()));
  m_button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  layout->addWidget(m_button);
  m_close = new QToolButton(this);
  m_close->setObjectName(QStringLiteral("TabCloseButton"));
  m_close->setFixedSize(kCloseButtonSide, kCloseButtonSide);
  m_close->hide();
  connect(m_button, &QToolButton::clicked, this, &CMainTab::clicked);
  connect(m_button, &QToolButton::toggled, this, &CMainTab::onToggled);
  connect(m_close, &QToolButton::clicked, this, &CMainTab::onClosed);
}

void CMainTab::setTabInfo(const sTabInfo& info) {
  m_info = info;
  m_button->setText(info.name);
  const QString base = skinPath() + QStringLiteral("/buttons/") + info.iconName;
  if (info.iconName.isEmpty() || !QFileInfo::exists(base + QStringLiteral(".png"))) {
    // Without the skin's pictures the near-white text of a current tab would
    // vanish: the tab is drawn as a plain button instead.
    m_button->setStyleSheet(
        QStringLiteral("#MainTapButton{color:rgb(0,0,0);padding-top:40px;border:0px;}"
                       "#MainTapButton:hover{background:rgba(0,0,0,24);}"
                       "#MainTapButton:checked{font-weight:bold;background:rgba(0,0,0,40);"
                       "border-bottom:3px solid rgb(60,80,200);}"));
    return;
  }
  m_button->setStyleSheet(
      QStringLiteral("#MainTapButton{color:rgb(0,0,0);padding-top:60px;border:0px;border-image:url(%1);}"
                     "#MainTapButton:hover{border:0px;border-image:url(%2);color:rgb(250,250,250)}"
                     "#MainTapButton:checked{border:0px;border-image:url(%3);color:rgb(250,250,250)}")
          .arg(base + QStringLiteral(".png"), base + QStringLiteral("_hover.png"),
               base + QStringLiteral("_checked.png")));
}

void CMainTab::setChecked(bool checked) { m_button->setChecked(checked); }

void CMainTab::onClosed() { emit closed(m_button); }

void CMainTab::onToggled(bool) {}

void CMainTab::resizeEvent(QResizeEvent* event) {
  m_close->move(width() - kCloseButtonSide, kCloseTop);
  QWidget::resizeEvent(event);
}

void CMainTab::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_pressPosition = event->position().toPoint();
  QWidget::mousePressEvent(event);
}

void CMainTab::enterEvent(QEnterEvent* event) {
  // The close button shows while the pointer is over a closable tab.
  if (m_info.closable) {
    m_close->show();
    m_close->raise();
  }
  QWidget::enterEvent(event);
}

void CMainTab::leaveEvent(QEvent* event) {
  if (m_info.closable) m_close->hide();
  QWidget::leaveEvent(event);
}
