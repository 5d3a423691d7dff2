// Flat C entry points: record search, playback and download.
#include <cstring>

#include "KestoClient.h"
#include "KestoLastError.h"
#include "VornetLog.h"
#include "kelmbase/JsonReader.h"
#include "kelmbase/UniquePath.h"
#include "vornet/JsonText.h"
#include "vornet/KestoSdk.h"

using vornet::failWith;
using vornet::KestoClient;
using vornet::MediaStream;
using vornet::setLastError;

namespace {

// The device answers at most this many files per search call.
constexpr uint32_t kMaxFilesPerCall = 64;

Json::Value fields(const int32_t f[6]) {
  Json::Value a(Json::arrayValue);
  for (int i = 0; i < 6; ++i) a.append(f[i]);
  return a;
}

// Opens a playback or download connection of a login; the handle or 0.
int32_t openMedia(int32_t login, Json::Value op, KestoRealDataCallback data, void* dataUser,
                  KestoPositionCallback position, void* positionUser, const std::string& path,
                  Json::Value* reply) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  auto s = c->session(login);
  if (!s) return failWith(KESTO_ERR_INVALID_HANDLE);
  if (s->lost()) return failWith(KESTO_ERR_CONNECT);
  op["token"] = s->token();
  auto stream = std::make_shared<MediaStream>(c->nextHandle(), login);
  Json::Value answer;
  int ret = stream->open(s->host(), s->port(), op, c->connectTimeoutMs(), &answer);
  if (ret < 0) return failWith(ret);
  if (!path.empty() && !stream->setDownloadPath(path)) return failWith(KESTO_ERR_PARAM);
  stream->setDataCallback(data, dataUser);
  stream->setPositionCallback(position, positionUser);
  c->addMedia(stream);
  stream->start();
  if (reply) *reply = answer;
  setLastError(KESTO_OK);
  return stream->handle();
}

// A name the device chose for a file in the caller's folder: a plain name that
// fits the record's field whole (a cut one would name no file), never a path.
bool isPlainFileName(const std::string& name, size_t field) {
  if (name.empty() || name.size() >= field || name.front() == '.') return false;
  for (unsigned char ch : name)
    if (ch < 0x20 || ch == 0x7F || ch == '/' || ch == '\\') return false;
  return true;
}

// Makes the download's file new in folder under name, or "_2", "_3"...
// before its ending while the name is taken (by a file there or by a
// download that made it a moment before); the name it made, empty when none
// that fits the field could be made.
std::string createDownloadFile(MediaStream& stream, const std::string& folder, const std::string& name,
                               size_t field) {
  const size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string ending = dot == std::string::npos ? std::string() : name.substr(dot);
  for (;;) {
    const std::string path = kelmbase::uniquePath(folder, stem, ending);
    const std::string made = path.substr(path.rfind('/') + 1);
    if (made.size() >= field) {
      qCWarning(lcVornet) << "KESTO_DownloadByTime: every name the file could take is taken or too long";
      return {};
    }
    bool taken = false;
    if (stream.setDownloadPath(path, true, &taken)) return made;
    if (!taken) return {};
  }
}

int stopMedia(int32_t handle) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  if (handle == 0) return failWith(KESTO_ERR_INVALID_HANDLE);
  auto m = c->takeMedia(handle);
  if (!m) return failWith(KESTO_ERR_INVALID_HANDLE);
  m->stop();
  return 1;
}

}  // namespace

extern "C" {

int KESTO_FindFile(int32_t login, const SdkFindCondition* condition, SdkFileRecord* buffer, uint32_t size,
                   int* count, int timeoutMs) {
  if (!condition || !buffer || !count) return failWith(KESTO_ERR_PARAM);
  auto c = KestoClient::instance();
  if (!c) return 0;
  uint32_t capacity = size / sizeof(SdkFileRecord);
  Json::Value op, reply;
  op[vornet::wire::kOp] = vornet::wire::kOpFindFile;
  op["channel"] = condition->channel;
  op["fileType"] = condition->fileType;
  op["begin"] = fields(condition->begin);
  op["end"] = fields(condition->end);
  op["text1"] = vornet::fieldText(condition->text1, sizeof(condition->text1));
  op["text2"] = vornet::fieldText(condition->text2, sizeof(condition->text2));
  const uint32_t asked = capacity < kMaxFilesPerCall ? capacity : kMaxFilesPerCall;
  op["max"] = asked;
  std::vector<uint8_t> blob;
  int ret = c->request(login, op, nullptr, 0, timeoutMs, &reply, &blob);
  if (ret < 0) return failWith(ret);
  const size_t n = blob.size() / sizeof(SdkFileRecord);
  if (blob.size() % sizeof(SdkFileRecord) != 0 || n > asked) {
    qCWarning(lcVornet) << "KESTO_FindFile: a page of" << blob.size() << "bytes for at most" << asked
                        << "files";
    return failWith(KESTO_ERR_PROTOCOL);
  }
  std::vector<SdkFileRecord> files(n);
  if (n) std::memcpy(files.data(), blob.data(), n * sizeof(SdkFileRecord));
  for (const SdkFileRecord& f : files) {
    if (!vornet::isTerminated(f.fileName)) {
      qCWarning(lcVornet) << "KESTO_FindFile: a file name without its terminating zero";
      return failWith(KESTO_ERR_PROTOCOL);
    }
  }
  if (n) std::memcpy(buffer, files.data(), n * sizeof(SdkFileRecord));
  *count = int(n);
  setLastError(KESTO_OK);
  return 1;
}

int32_t KESTO_PlayBackByFile(int32_t login, const SdkFileRecord* file, KestoPositionCallback position,
                             KestoRealDataCallback data, void* user) {
  if (!file) return failWith(KESTO_ERR_PARAM);
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpPlayback;
  op["file"] = vornet::fieldText(file->fileName, sizeof(file->fileName));
  op["channel"] = file->channel;
  return openMedia(login, op, data, user, position, user, {}, nullptr);
}

int32_t KESTO_PlayBackByTime(int32_t login, const SdkFindCondition* condition, KestoRealDataCallback data,
                             void* dataUser, KestoPositionCallback position, void* positionUser) {
  if (!condition) return failWith(KESTO_ERR_PARAM);
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpPlayback;
  op["channel"] = condition->channel;
  op["begin"] = fields(condition->begin);
  op["end"] = fields(condition->end);
  return openMedia(login, op, data, dataUser, position, positionUser, {}, nullptr);
}

int KESTO_PlayBackControl(int32_t play, int code, int value, int) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  auto m = c->media(play);
  if (!m) return failWith(KESTO_ERR_INVALID_HANDLE);
  // In the order of KestoPlaybackCode.
  static const char* const kOps[] = {vornet::wire::kOpPause, vornet::wire::kOpResume, vornet::wire::kOpSeek,
                                     vornet::wire::kOpFast, vornet::wire::kOpSlow};
  if (code < 0 || code > KESTO_PB_SLOW) return failWith(KESTO_ERR_PARAM);
  Json::Value op;
  op[vornet::wire::kOp] = kOps[code];
  op["value"] = value;
  return m->control(op) ? 1 : failWith(KESTO_ERR_CONNECT);
}

int KESTO_StopPlayBack(int32_t play) { return stopMedia(play); }

int32_t KESTO_DownloadByFile(int32_t login, const SdkFileRecord* file, const char* path,
                             KestoPositionCallback position, void* user, int) {
  if (!file || !path || !*path) return failWith(KESTO_ERR_PARAM);
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpDownload;
  op["file"] = vornet::fieldText(file->fileName, sizeof(file->fileName));
  op["channel"] = file->channel;
  return openMedia(login, op, nullptr, nullptr, position, user, path, nullptr);
}

int32_t KESTO_DownloadByTime(int32_t login, SdkFindCondition* condition, const char* folder, int,
                             KestoPositionCallback position, void* user, int) {
  if (!condition || !folder || !*folder) return failWith(KESTO_ERR_PARAM);
  auto c = KestoClient::instance();
  if (!c) return 0;
  auto s = c->session(login);
  if (!s) return failWith(KESTO_ERR_INVALID_HANDLE);
  // The device names the file; open the connection first to learn the name.
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpDownload;
  op["token"] = s->token();
  op["channel"] = condition->channel;
  op["begin"] = fields(condition->begin);
  op["end"] = fields(condition->end);
  auto stream = std::make_shared<MediaStream>(c->nextHandle(), login);
  Json::Value reply;
  int ret = stream->open(s->host(), s->port(), op, c->connectTimeoutMs(), &reply);
  if (ret < 0) return failWith(ret);
  kelmbase::JsonReader r(reply);
  const std::string name = r.requireString("fileName", sizeof(condition->fileName));
  // A name from the device never leaves the folder, and the caller learns it whole.
  if (!r.ok() || !isPlainFileName(name, sizeof(condition->fileName))) {
    qCWarning(lcVornet) << "KESTO_DownloadByTime: the device's file name is unusable"
                        << (r.ok() ? "(not a plain name that fits the field)" : r.error().c_str());
    return failWith(KESTO_ERR_PROTOCOL);
  }
  // The device names the file after the channel and the time, and two
  // downloads get one name (the same range again, the same channel of two
  // devices): the file is made new, numbered while its name is taken, and
  // the caller learns the name it got.
  const std::string chosen = createDownloadFile(*stream, folder, name, sizeof(condition->fileName));
  if (chosen.empty()) return failWith(KESTO_ERR_FILE_WRITE);
  vornet::copyText(condition->fileName, sizeof(condition->fileName), chosen);
  stream->setPositionCallback(position, user);
  c->addMedia(stream);
  stream->start();
  setLastError(KESTO_OK);
  return stream->handle();
}

int KESTO_StopDownload(int32_t download) { return stopMedia(download); }

}  // extern "C"
