#include "editors/COSDInfoLineEdit.h"

namespace {
constexpr char16_t kWideFirst = 0x4E00;
constexpr char16_t kWideLast = 0x9FA5;
}  // namespace

COSDInfoLineEdit::COSDInfoLineEdit(QWidget* parent, int maxUnits) : QLineEdit(parent), m_maxUnits(maxUnits) {
  connect(this, &QLineEdit::textChanged, this, &COSDInfoLineEdit::slotFilter);
}

QString COSDInfoLineEdit::withinUnits(const QString& text, int maxUnits) {
  int count = 0;
  qsizetype end = 0;
  for (; end < text.size(); ++end) {
    const char16_t c = text.at(end).unicode();
    const bool wide = c >= kWideFirst && c <= kWideLast;
    if (wide ? count >= maxUnits - 1 : count >= maxUnits) break;
    count += wide ? 2 : 1;
  }
  // Never half of a surrogate pair.
  if (end > 0 && end < text.size() && text.at(end - 1).isHighSurrogate()) --end;
  return text.left(end);
}

void COSDInfoLineEdit::slotFilter(const QString& text) {
  const QString kept = withinUnits(text, m_maxUnits);
  // Put back also when nothing was cut: the cursor then stands at the end.
  const QSignalBlocker quiet(this);
  setText(kept);
}
