/*
 * Turns off a page's direct children and keeps in m_taken just those it turned off, which is the
 * set release() gives back. A second lock() before release() adds only widgets still enabled.
 */
#include "framework/FormLock.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "binding/ConfigRecordBinder.h"

void FormLock::lock(QWidget* page, std::initializer_list<const char*> spared) {
  if (!page) return;
  for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // A child already disabled is not recorded, so release() cannot enable it.
    if (child->isWindow() || !child->isEnabled()) continue;
    const QVariant form = child->property(ConfigRecordBinder::kFormNameProperty);
    const QString name = form.isValid() ? form.toString() : child->objectName();
    if (name == QLatin1String("toolButtonCancel") ||
        std::any_of(spared.begin(), spared.end(),
                    [&](const char* kept) { return name == QLatin1String(kept); }))
      continue;
    child->setEnabled(false);
    m_taken.append(child);
  }
}

void FormLock::release() {
  // A widget deleted since lock() reads as null here.
  for (const QPointer<QWidget>& widget : std::exchange(m_taken, {}))
    if (widget) widget->setEnabled(true);
}
