// The shape shared by the plate camera's setting tabs and forms: one member
// record of one function id, read each time the widget is shown and written
// by its Apply, with the answers toasted as "Get <name> Config Success" and
// the like. Only the answer to this widget's own open request arrives here
// (PlateRequest); while one is open, Apply sends nothing.
// Subclasses put the record into their controls and back. GUI thread only.
#pragma once

#include <QWidget>

class PlateRequest;

class PlateSettingWidget : public QWidget {
  Q_OBJECT

 public:
  // record: the subclass's member record of that function id.
  PlateSettingWidget(int function, void* record, int recordBytes, const char* toastName,
                     QWidget* parent = nullptr);

  void setDeviceChannel(int device, int channel);
  PlateRequest* request() const { return m_request; }

 public slots:
  void onBtnApply();

 protected:
  void showEvent(QShowEvent* event) override;
  // The record, read successfully, into the controls.
  virtual void showRecord() = 0;
  // The controls into the record; false (nothing sent) when a value does not
  // fit, after the subclass has said why.
  virtual bool fillRecord() = 0;
  // After a write's answer (toasted already).
  virtual void written(bool) {}

 private:
  void onRead(int result);
  void onWritten(int result);
  QString toastText(const char* kind, int result) const;

  PlateRequest* m_request;
  const char* m_toastName;
};
