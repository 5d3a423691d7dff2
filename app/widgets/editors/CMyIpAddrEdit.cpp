#include "widgets/editors/CMyIpAddrEdit.h"

#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "widgets/editors/CMyIpPartLineEdit.h"

namespace {
constexpr int kDotWidth = 6;

const QRegularExpression& addressPattern() {
  static const QRegularExpression pattern(
      QStringLiteral("((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)"));
  return pattern;
}
}  // namespace

CMyIpAddrEdit::CMyIpAddrEdit(QWidget* parent) : QWidget(parent) {
  for (int i = 0; i < kParts; ++i) m_parts[size_t(i)] = new CMyIpPartLineEdit(this, i);
  for (auto& dot : m_dots) {
    dot = new QLabel(QStringLiteral(" ."), this);
    dot->setAlignment(Qt::AlignCenter);
  }
  for (int i = 0; i + 1 < kParts; ++i) {
    setTabOrder(m_parts[size_t(i)], m_parts[size_t(i + 1)]);
    m_parts[size_t(i)]->setNextPart(m_parts[size_t(i + 1)]);
    m_parts[size_t(i + 1)]->setPrevPart(m_parts[size_t(i)]);
  }
  for (CMyIpPartLineEdit* part : m_parts) {
    connect(part, &QLineEdit::textChanged, this, &CMyIpAddrEdit::textchangedslot);
    connect(part, &QLineEdit::textEdited, this, &CMyIpAddrEdit::texteditedslot);
    connect(part, &CMyIpPartLineEdit::keyPressLeftOrRight, this, &CMyIpAddrEdit::onKeyPressLeftOrRight);
  }
}

void CMyIpAddrEdit::setText(const QString& ip) {
  QString candidate = ip;
  int position = 0;
  const QRegularExpressionValidator validator(addressPattern());
  const bool valid = validator.validate(candidate, position) == QValidator::Acceptable;
  const QStringList octets = ip.split(QLatin1Char('.'));
  for (int i = 0; i < kParts; ++i) m_parts[size_t(i)]->setText(valid ? octets[i] : QString());
}

QString CMyIpAddrEdit::text() const {
  return QStringLiteral("%1.%2.%3.%4")
      .arg(m_parts[0]->text(), m_parts[1]->text(), m_parts[2]->text(), m_parts[3]->text());
}

void CMyIpAddrEdit::setEnabled(bool enabled) {
  for (CMyIpPartLineEdit* part : m_parts) part->setEnabled(enabled);
  for (QLabel* dot : m_dots) dot->setEnabled(enabled);
}

void CMyIpAddrEdit::setPartsStyleSheet(const QString& styleSheet) {
  for (CMyIpPartLineEdit* part : m_parts) part->setStyleSheet(styleSheet);
}

void CMyIpAddrEdit::textchangedslot(const QString&) { emit textchanged(text()); }

void CMyIpAddrEdit::texteditedslot(const QString&) { emit textedited(text()); }

void CMyIpAddrEdit::onKeyPressLeftOrRight(int key, int index) {
  if (index < 0 || index >= kParts) return;
  m_parts[size_t(index)]->focusWithKey(key);
}

void CMyIpAddrEdit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int w = width() / kParts;
  const int h = height();
  for (int i = 0; i < kParts - 1; ++i) m_parts[size_t(i)]->setGeometry(i * w, 0, w, h);
  m_parts[kParts - 1]->setGeometry(3 * w, 0, width() - 3 * w, h);  // the last octet takes the remainder
  for (int i = 0; i < kParts - 1; ++i) {
    m_dots[size_t(i)]->setGeometry((i + 1) * w - kDotWidth / 2, 1, kDotWidth, h - 2);
    m_dots[size_t(i)]->raise();
  }
}
