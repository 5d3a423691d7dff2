// The log upload export: one exchange of the upload client on the caller's
// thread. It needs no running engine.
#include "KelmClient.h"
#include "core/upload/CTcpSocket.h"

KELM_API int Kelm_Client_UploadLog(const char* host, const char* port, const char* message,
                                   KelmUploadWarningCallback warning, void* user) {
  if (!host || !port || !message) return KELM_ERR_BAD_ARGUMENT;
  CTcpSocket socket(QString::fromUtf8(host), QString::fromUtf8(port), QString::fromUtf8(message));
  if (warning)
    socket.setWarningHandler(
        [warning, user](const QString& text) { warning(text.toUtf8().constData(), user); });
  return socket.upload() == CTcpSocket::Result::Uploaded ? KELM_DONE : KELM_NOT_FOUND;
}
