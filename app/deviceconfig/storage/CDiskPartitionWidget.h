// The partition dialog of the storage page: splits a disk's capacity into a
// record partition and a picture partition, in MB. The two sizes always add
// up to the capacity (editing one sets the other, clamped to 0..capacity),
// and OK accepts only when each is at least 1024 MB. It sends nothing: the
// page reads the sizes once it is accepted. Dragged by its background as
// well as by its title strip. GUI thread only.
#pragma once

#include "widgets/frames/CDialogWidget.h"

class QLineEdit;

class CDiskPartitionWidget : public CDialogWidget {
  Q_OBJECT

 public:
  static constexpr int kMinimumMb = 1024;

  explicit CDiskPartitionWidget(QWidget* parent = nullptr);

  // Set by the creator before the dialog is shown.
  void setSizes(int recordMb, int pictureMb, int capacityMb);
  int recordSize() const { return m_record; }
  int pictureSize() const { return m_picture; }
  int capacity() const { return m_capacity; }

 public slots:
  void onRecPartitionChanged(const QString& text);
  void onPicPartitionChanged(const QString& text);
  void onBtnOK();
  void onBtnCancel() { reject(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // One field was edited: its size, clamped, sets the other's.
  void tie(const QString& text, int* edited, int* other, QLineEdit* editedField, QLineEdit* otherField,
           bool* otherGuard);

  QLineEdit* m_recordEdit;
  QLineEdit* m_pictureEdit;
  int m_record = 0;
  int m_picture = 0;
  int m_capacity = 0;
  bool m_recordGuard = true;
  bool m_pictureGuard = true;
  QPoint m_pressOffset;
};
