// The custom alarm voice's file (raw A-law, 8000 bytes a second, no header)
// as three threads use it: the GUI thread opens and closes it, the capture
// thread writes one encoded block at a time, the test-play thread reads one
// frame at a time. Every access happens under one mutex and finds the file
// open or not under it, so a close between two blocks or frames makes the
// next write find no file and the next read report the end. Every opening
// has a ticket of its own: a reader that names its ticket reads and closes
// only the file it opened, never one opened after it.
#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <mutex>

class CustomAlarmVoiceFile {
 public:
  // The audio head of a test-play frame (the private frame format): start
  // code, audio, A-law 8000 Hz, then the payload length.
  static constexpr int kHeadBytes = 8;

  CustomAlarmVoiceFile() = default;
  ~CustomAlarmVoiceFile();
  CustomAlarmVoiceFile(const CustomAlarmVoiceFile&) = delete;
  CustomAlarmVoiceFile& operator=(const CustomAlarmVoiceFile&) = delete;

  // 0; -1 when a file is already open; -2 when it cannot be opened.
  int open(const QString& path, const char* mode);
  void close();
  // Closes the file only while it is the opening of that ticket.
  void close(quint64 ticket);
  bool isOpen() const;
  // The ticket of the file open now; 0 when none is.
  quint64 ticket() const;
  // Writes and flushes: length, -1 when fewer bytes were written or no file
  // is open.
  int write(const char* data, int length);
  // Writes the frame head for length payload bytes into frame, then the next
  // length bytes of the file behind it: length, or -1 at the end of the file
  // (a short read), with no file open or another opening than ticket's, or
  // when frame cannot hold them.
  int readFrame(quint64 ticket, char* frame, int frameSize, int length);

 private:
  void closeLocked();

  mutable std::mutex m_mutex;
  FILE* m_file = nullptr;
  quint64 m_ticket = 0;      // of the file open now
  quint64 m_lastTicket = 0;  // the last one given
};
