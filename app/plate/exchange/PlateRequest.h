// The one way a plate widget reads or writes a camera setting by function id.
//
// A widget owns its record (a member) and one PlateRequest per record. The
// engine works on the memory it is handed on its own thread until the answer
// arrives, maybe after the widget is gone, so it is handed a scratch copy of
// the record (ReadScratch), never the record itself; a read's answer is
// copied from the scratch into the record before readAnswered. While a
// request is open no second request goes out on the record: read() and
// write() then send nothing. The
// request closes with its answer, or after kAnswerWindow when none comes
// (the engine never answers a request for a device it does not know).
//
// Answers come as the facade's queued signals, one pair per function id,
// carrying device, channel (function 7: the sub-id), function id and result.
// An answer reaches the widget (readAnswered/writeAnswered) only when it
// matches the open request: same kind, device, function and channel or
// sub-id. Another widget's answer, a late answer or one for another camera
// changes nothing here.
// Threads: GUI thread only.
#pragma once

#include <QByteArray>
#include <QObject>
#include <chrono>
#include <functional>

class PlateRequest : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // The engine gives up on a device request and stops touching the record
  // within 30 s; after that the record is free again.
  static constexpr std::chrono::seconds kAnswerWindow{30};

  enum class Sent {
    Yes,
    Busy,         // a request on the record is still open: nothing sent
    TextTooLong,  // the text does not fit the request: nothing sent
    Refused,      // the facade did not take it; the answer signal follows with its result
  };

  // record: the widget's record of this function id, recordBytes long (null
  // where the function has none); it must outlive this object.
  PlateRequest(int function, void* record, int recordBytes, QObject* parent = nullptr,
               Clock clock = &std::chrono::steady_clock::now);

  void setTarget(long device, int channel);
  long device() const { return m_device; }
  int channel() const { return m_channel; }
  int function() const { return m_function; }
  // Function 7 uses a record only for its seek.
  void setRecord(void* record, int recordBytes) {
    m_record = record;
    m_recordBytes = recordBytes;
  }

  Sent read(int subId = 0, int count = 0, const QByteArray& text = {});
  Sent write(int subId = 0, int count = 0, const QByteArray& text = {});
  bool isOpen() const;

 signals:
  // The answer to this object's open read (write); result > 0 is success.
  void readAnswered(int result);
  void writeAnswered(int result);

 private:
  enum class Kind { Read, Write };
  Sent send(Kind kind, int subId, int count, const QByteArray& text);
  void onAnswer(Kind kind, int device, int channelOrSubId, int function, int result);
  // Whether the facade emits an answer of that kind for the function.
  bool answered(Kind kind) const;

  int m_function;
  void* m_record;
  int m_recordBytes;
  // The copy the open request handed the engine, and its size.
  char* m_scratch = nullptr;
  int m_scratchBytes = 0;
  Clock m_clock;
  long m_device = -1;
  int m_channel = 0;
  bool m_open = false;
  Kind m_openKind = Kind::Read;
  int m_openSubId = 0;
  std::chrono::steady_clock::time_point m_since{};
};
