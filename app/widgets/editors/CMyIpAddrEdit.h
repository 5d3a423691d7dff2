// The editor for one IPv4 address: four octet edits with dot labels between
// them that together look like one field. setText accepts only a complete
// dotted-decimal address (each octet 0-255, leading zeros allowed, at most
// three digits) and clears the editor for anything else; text() joins the
// octets as typed, so empty octets give empty parts ("10...5").
// GUI thread only; the editor owns its octets and labels.
#pragma once

#include <QWidget>
#include <array>

class CMyIpPartLineEdit;
class QLabel;

class CMyIpAddrEdit : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kParts = 4;

  explicit CMyIpAddrEdit(QWidget* parent = nullptr);

  void setText(const QString& ip);
  QString text() const;
  // Enables or disables the octets and the dots; the editor's own state stays.
  void setEnabled(bool enabled);
  void setPartsStyleSheet(const QString& styleSheet);
  CMyIpPartLineEdit* part(int index) const { return m_parts[size_t(index)]; }

 signals:
  void textchanged(const QString& ip);
  void textedited(const QString& ip);

 public slots:
  void textchangedslot(const QString&);
  void texteditedslot(const QString&);
  void onKeyPressLeftOrRight(int key, int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::array<CMyIpPartLineEdit*, kParts> m_parts{};
  std::array<QLabel*, kParts - 1> m_dots{};
};
