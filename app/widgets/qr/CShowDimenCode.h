// A modal dialog that shows a text as a QR Code with the text beside it: in
// device mode the device's cloud ID (and its name), read from the device
// record through the opener's lookup each time the dialog is shown; in text
// mode a text the opening page hands over (setCodeText). Level M, each module a 5-pixel square with a quiet
// zone of 5 pixels left and top and 6 right and bottom, shown scaled to
// 400 x 400 without smoothing so the modules stay sharp.
// The picture is sized from the symbol, so any text the encoder accepts fits.
// GUI thread only.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

#include "widgets/frames/CDialogWidget.h"

class CQREncoder;
class QLabel;
class QLineEdit;

class CShowDimenCode : public CDialogWidget {
  Q_OBJECT

 public:
  static constexpr int kModulePixels = 5;
  static constexpr int kQuietLeading = 5;
  static constexpr int kQuietTrailing = 6;
  // Side of the shown picture: big enough for a phone to read from a screen.
  static constexpr int kShownSide = 400;
  // Error-correction level M: survives some glare on a photographed screen.
  static constexpr int kEccLevelM = 1;

  // textMode 0: device mode; any other value: text mode.
  explicit CShowDimenCode(QWidget* parent = nullptr, int textMode = 0);
  ~CShowDimenCode() override;

  // Device mode: the name and cloud ID of a device id, false for none (the
  // opener reads the device list; without a lookup the rows stay empty).
  using DeviceLookup = std::function<bool(int deviceId, QString* name, QString* cloudId)>;
  void setDeviceLookup(DeviceLookup lookup) { m_lookup = std::move(lookup); }
  void setDeviceId(int id) { m_deviceId = id; }
  int deviceId() const { return m_deviceId; }
  void setCodeText(const char* text) { m_text = QString::fromUtf8(text); }
  void setCodeText(const QString& text) { m_text = text; }
  bool textMode() const { return m_textMode; }

  // Encodes the zero-terminated text and draws picture(); false when nothing
  // could be encoded (empty, or more than any symbol holds): the picture is
  // then empty, so no code of an earlier text stays on screen.
  bool encodeText(const char* text);
  // Modules per side of the last symbol (0 without one).
  int symbolSize() const { return m_symbolSize; }
  // The unscaled picture of the last symbol, (5n + 11) pixels per side.
  const QImage& picture() const { return m_picture; }

  // Picture side for a symbol of n modules per side.
  static int pictureSide(int modules) { return kModulePixels * modules + kQuietLeading + kQuietTrailing; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int m_textMode = 0;
  int m_deviceId = -1;
  DeviceLookup m_lookup;
  QString m_text;
  int m_symbolSize = 0;
  QImage m_picture;
  std::unique_ptr<CQREncoder> m_encoder;
  QLabel* m_deviceNameLabel;
  QLineEdit* m_deviceName;
  QLineEdit* m_codeText;
  QLabel* m_cloudName;
  QLabel* m_code;
};
