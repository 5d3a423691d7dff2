#include "CCaptureCycle.h"

#include <QFile>

#include "CCaptureDialog.h"
#include "CGlobalLogic.h"
#include "widgets/messages/FancyMessageBox.h"

CCaptureCycle* CCaptureCycle::install() {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  if (auto* existing = logic->findChild<CCaptureCycle*>(QString(), Qt::FindDirectChildrenOnly))
    return existing;
  auto* cycle = new CCaptureCycle(logic);
  connect(logic, &CGlobalLogic::capturePicture, cycle, &CCaptureCycle::onPictureCaptured);
  connect(logic, &CGlobalLogic::showVideoPicture, cycle, &CCaptureCycle::onShowVideoPicture);
  return cycle;
}

CCaptureCycle::CCaptureCycle(QObject* parent)
    : QObject(parent), m_dialog(std::make_unique<CCaptureDialog>(nullptr)) {
  setObjectName(QStringLiteral("CaptureCycle"));
}

CCaptureCycle::~CCaptureCycle() = default;

void CCaptureCycle::onPictureCaptured(int deviceId, int channel, int window, const QString& path) {
  if (m_dialog->isVisible()) {
    // A snapshot taken while the last one is still shown waits for nobody:
    // the operator decides on the one in front of them.
    return;
  }
  bool keep = false;
  if (m_dialog->setCaptureInfo(deviceId, channel, window, path) < 0) {
    FancyMessageBox::showMessage(tr("load picture failed"));
  } else {
    keep = m_dialog->exec() == QDialog::Accepted;
  }
  if (!keep && !path.isEmpty()) QFile::remove(path);
}

void CCaptureCycle::onShowVideoPicture(int device, const QByteArray& picture, uint size, int channel, int e,
                                       int c) {
  (void)device;
  (void)picture;
  (void)size;
  (void)channel;
  (void)e;
  (void)c;
}
