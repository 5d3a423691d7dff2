/*
 * Sets captions and values side by side in one row. The constructor keeps the two value labels,
 * and the setters later replace only their text.
 */
#include "CBottomWidget.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
const char* const kLabelStyle = "color:rgb(92,101,118);font-family:Arial Black;font-size:16px;";
}  // namespace

CBottomWidget::CBottomWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CBottomWidget"));
  resize(kWidth, kHeight);
  auto* row = new QHBoxLayout(this);
  // Gives a label the shared style and appends it to the row, so the order of the calls is the
  // order on screen. The captions' pointers are dropped, as the widget owns the labels as their
  // parent.
  auto label = [this, row](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QLatin1String(kLabelStyle));
    row->addWidget(l);
    return l;
  };
  label("labelUserTag", tr("User:"));
  m_user = label("labelUser", QString());
  label("labelTimeTag", tr("Time:"));
  m_time = label("labelTime", QString());
  row->addStretch();
}

void CBottomWidget::setUser(const QString& user) { m_user->setText(user); }

void CBottomWidget::setTime(const QString& time) { m_time->setText(time); }
