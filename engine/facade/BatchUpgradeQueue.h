// The devices of a batch firmware upgrade still to go, with the file and the
// value that every device of the batch gets. Exports replace the batch while
// the delivery thread takes the next device, so one mutex guards it all.
#pragma once

#include <QByteArray>
#include <deque>
#include <mutex>
#include <optional>

class BatchUpgradeQueue {
 public:
  struct Step {
    int deviceId;
    QByteArray filePath;
    int value;
  };

  // Replaces the batch (a running one included) with count ids and takes the
  // first out; none for an empty batch.
  std::optional<Step> start(const QByteArray& filePath, int value, const int32_t* ids, int count);
  // The next device of the batch, or none when the batch is done.
  std::optional<Step> next();
  size_t remaining() const;

 private:
  std::optional<Step> takeLocked();

  mutable std::mutex m_mutex;
  std::deque<int> m_ids;
  QByteArray m_filePath;
  int m_value = 0;
};
