// The live view's configuration requests to devices and the answers they are
// waiting for. A read or a save is remembered by (device, channel, type)
// until its answer; an answer that nobody here asked for is not taken, so
// two live pages or dialogs never act on each other's answers.
//
// Reads hand the engine a scratch buffer (ReadScratch): the engine copies its
// answer back into the caller's buffer for a while after the call, so the
// buffer must outlive the requester; the answer itself arrives as a copy in
// the facade's signal and the scratch is never read.
// Saves need no buffer kept: the engine copies the record at the call.
//
// Threads: GUI thread only.
#pragma once

#include <QByteArray>
#include <set>
#include <tuple>

class DeviceConfigRequests {
 public:
  // Asks for a record of size bytes, the buffer filled with fill first;
  // the facade's result (the request is not remembered when it failed).
  int read(int device, int channel, int type, int size, char fill = 0);
  // Saves a record; the facade's result.
  int save(int device, int channel, int type, const QByteArray& record);

  // True once for the answer of a remembered read (or save); it is forgotten.
  bool takeRead(int device, int channel, int type) { return take(m_reads, device, channel, type); }
  bool takeSave(int device, int channel, int type) { return take(m_saves, device, channel, type); }
  bool waitingForRead(int type) const;
  bool waitingForSave(int type) const;
  void clear();

 private:
  using Key = std::tuple<int, int, int>;
  static bool take(std::set<Key>& keys, int device, int channel, int type);
  std::set<Key> m_reads;
  std::set<Key> m_saves;
};
