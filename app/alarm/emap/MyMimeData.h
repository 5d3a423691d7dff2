// The payload of a channel dragged from the e-map page's channel list onto
// a map: the point id ("12_3") under the format "id".
#pragma once

#include <QMimeData>

class MyMimeData : public QMimeData {
  Q_OBJECT

 public:
  static constexpr const char* kPointIdFormat = "id";
  // The longest point id a drop may carry ("<device>_<channel>").
  static constexpr int kMaxPointIdBytes = 24;

  MyMimeData() = default;
  // "mydata" and "id" are claimed whatever was set; other formats as set.
  bool hasFormat(const QString& mimeType) const override;
  // The point id a drop carries; empty when it carries none or it does not
  // read as "<device>_<channel>".
  static QString pointId(const QMimeData* data);
};
