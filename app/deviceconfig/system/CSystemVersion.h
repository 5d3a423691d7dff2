// The Version page (function 37, record type 1, the whole device): who the
// bound device is - version, build time, running time, channel counts, the
// cloud ID and the NAT state. It edits and saves nothing; OK goes back to
// the function panel. A device added by UID (login type 4) gets the layout
// with hardware version, device name, model, UUID with its QR code and TUTK
// version instead of the build, run and count rows. The labels are filled by
// the page from its record (the values are derived, and the version and
// cloud ID stay selectable with the mouse); its record table binds no field.
// GUI thread only.
#pragma once

#include <QImage>

#include "framework/CConfigPageBase.h"
#include "system/VersionRecord.h"

class QLabel;
class QToolButton;

class CSystemVersion : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = VersionRecord::kType;
  static constexpr int kSize = VersionRecord::kSize;
  // Login type of a device added by UID.
  static constexpr int kUidLogin = 4;
  static constexpr int kQrSide = 115;

  explicit CSystemVersion(QWidget* parent = nullptr);

  // The last QR picture drawn (null when none), before it is scaled.
  const QImage& qrPicture() const { return m_qrPicture; }

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;

 private:
  void showUidLayout(bool uid);
  void fillUid(const char* record, int size, int channels);
  void fillStandard(const char* record, int size);
  void showQr(const QString& uuid);
  QLabel* value(const char* name) const;

  char* m_record = nullptr;
  QLabel* m_versionCaption = nullptr;
  QLabel* m_qr = nullptr;
  QToolButton* m_ok = nullptr;
  QImage m_qrPicture;
};
