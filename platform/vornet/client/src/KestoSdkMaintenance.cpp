// Flat C entry points: firmware upgrade, file transfer to and from a device,
// and data uploads the device pushes (traffic figures).
#include <cstring>
#include <fstream>
#include <iterator>

#include "KestoClient.h"
#include "KestoLastError.h"
#include "VornetLog.h"
#include "kelmbase/JsonReader.h"
#include "vornet/JsonText.h"
#include "vornet/KestoSdk.h"

using vornet::failWith;
using vornet::KestoClient;
using vornet::setLastError;
using vornet::UpgradeTransfer;

namespace {

// The name of a firmware found online: the text of its 128-byte field.
constexpr size_t kMaxFirmwareName = 127;
// Files handed to a device are read whole; firmware images are far smaller.
constexpr std::streamoff kMaxTransferFile = 16 << 20;
constexpr int kTransferTimeoutMs = 30000;
constexpr int kUploadCallTimeoutMs = 5000;
// States of the file-send callback (KestoSendFileCallback).
constexpr int32_t kSendDone = 1;
constexpr int32_t kSendLost = 3;
// Status of the receive-file callback when the file arrived whole.
constexpr int32_t kReceivedWhole = 100;

bool readFile(const char* path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxTransferFile) return false;
  in.seekg(0);
  out.resize(size_t(size));
  return size == 0 || bool(in.read(reinterpret_cast<char*>(out.data()), size));
}

// online: path names the firmware the device found online, which it fetches itself.
int32_t startUpgrade(int32_t login, const char* path, bool online, int type, KestoUpgradeCallback callback,
                     void* user) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  if (!path) return failWith(KESTO_ERR_PARAM);
  auto s = c->session(login);
  if (!s) return failWith(KESTO_ERR_INVALID_HANDLE);
  std::vector<uint8_t> file;
  std::string firmware;
  if (online) {
    firmware.assign(path, strnlen(path, kMaxFirmwareName + 1));
    if (firmware.empty() || firmware.size() > kMaxFirmwareName) return failWith(KESTO_ERR_PARAM);
  } else if (!readFile(path, file)) {
    return failWith(KESTO_ERR_PARAM);
  }
  int32_t handle = c->nextHandle();
  auto u = std::make_shared<UpgradeTransfer>(handle, login, callback, user);
  int ret = u->start(s->host(), s->port(), s->token(), std::move(file), c->connectTimeoutMs(), firmware);
  if (ret < 0) return failWith(ret);
  (void)type;
  c->addUpgrade(handle, u);
  setLastError(KESTO_OK);
  return handle;
}

}  // namespace

extern "C" {

int32_t KESTO_Upgrade(int32_t login, const char* path, int type, KestoUpgradeCallback callback, void* user) {
  return startUpgrade(login, path, false, type, callback, user);
}

int32_t KESTO_UpgradeEx(int32_t login, const char* path, int type, KestoUpgradeCallback callback,
                        void* user) {
  return startUpgrade(login, path, true, type, callback, user);
}

int KESTO_GetUpgradeState(int32_t upgrade) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  auto u = c->upgrade(upgrade);
  if (!u) return failWith(KESTO_ERR_INVALID_HANDLE);
  return u->state();
}

int KESTO_CloseUpgradeHandle(int32_t upgrade) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  auto u = c->takeUpgrade(upgrade);
  if (!u) return failWith(KESTO_ERR_INVALID_HANDLE);
  u->stop();
  return 1;
}

int KESTO_SendFileDataToDevice(int32_t login, const char* path, KestoSendFileCallback callback, void* user) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  std::vector<uint8_t> file;
  if (!path || !readFile(path, file)) return failWith(KESTO_ERR_PARAM);
  Json::Value op, reply;
  op[vornet::wire::kOp] = vornet::wire::kOpFileSend;
  int ret = c->request(login, op, file.data(), file.size(), kTransferTimeoutMs, &reply);
  if (ret < 0) return failWith(ret);
  kelmbase::JsonReader r(reply);
  const int32_t state = r.getInt("state", kSendDone, kSendDone, kSendLost);
  const int32_t code = r.getInt("code", 0);
  if (!r.ok()) {
    qCWarning(lcVornet) << "KESTO_SendFileDataToDevice: malformed answer:" << r.error().c_str();
    return failWith(KESTO_ERR_PROTOCOL);
  }
  if (callback) c->post([=] { callback(login, state, code, 0, user); });
  setLastError(KESTO_OK);
  return 1;
}

int KESTO_ExportFileFromDevice(int32_t login, const char* path, uint32_t size, int channel, int purpose,
                               KestoRecvFileCallback callback, void* user, int timeoutMs) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  if (!path) return failWith(KESTO_ERR_PARAM);
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpFileExport;
  op["size"] = size;
  op["channel"] = channel;
  op["purpose"] = purpose;
  std::vector<uint8_t> data;
  int ret = c->request(login, op, nullptr, 0, timeoutMs > 0 ? timeoutMs : kTransferTimeoutMs, nullptr, &data);
  if (ret < 0) return failWith(ret);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  out.close();  // a full disk may show only here
  const bool written = !out.fail();
  if (!written) qCWarning(lcVornet) << "KESTO_ExportFileFromDevice: the file cannot be written";
  const int status = written ? kReceivedWhole : 0;
  if (callback) c->post([=] { callback(login, channel, purpose, status, user); });
  setLastError(written ? KESTO_OK : KESTO_ERR_FILE_WRITE);
  return written ? 1 : 0;
}

int KESTO_StartUploadData(int32_t login, int type, KestoUploadDataCallback callback, void* user,
                          const char* name) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  if (!callback || !name || std::strlen(name) > KestoClient::kMaxUploadName) return failWith(KESTO_ERR_PARAM);
  // Registered first, so the first data cannot arrive before its callback.
  c->setUpload(login, type, name, callback, user);
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpUploadStart;
  op["type"] = type;
  op["name"] = name;
  int ret = c->request(login, op, nullptr, 0, kUploadCallTimeoutMs);
  if (ret < 0) {
    c->removeUpload(login, type, name);
    return failWith(ret);
  }
  setLastError(KESTO_OK);
  return 1;
}

int KESTO_StopUploadData(int32_t login, int type, const char* name) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  if (!name || std::strlen(name) > KestoClient::kMaxUploadName) return failWith(KESTO_ERR_PARAM);
  // Locally first: once this returns the caller may free what its callback uses.
  c->removeUpload(login, type, name);
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpUploadStop;
  op["type"] = type;
  op["name"] = name;
  int ret = c->request(login, op, nullptr, 0, kUploadCallTimeoutMs);
  return ret < 0 ? failWith(ret) : 1;
}

}  // extern "C"
