// The "Add Map" dialog: the picture chosen for a new map (read-only, with a
// Browse button) and the map's name, at most kMaxName characters and none
// of the characters a file name or the map file cannot hold (the name also
// names the picture's copy). OK emits addMap(path, name); a receiver that
// refuses the map answers onSetAddMapResult(0) and the dialog stays open.
// GUI thread only.
#pragma once

#include <QString>
#include <functional>

#include "widgets/frames/CBoxDialog.h"

class QLineEdit;
class QPushButton;

class CEditMapSources : public CBoxDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxName = 16;
  // Asks for a picture file (the file dialog; tests answer themselves).
  using PictureChooser = std::function<QString(QWidget* parent)>;

  explicit CEditMapSources(QWidget* parent = nullptr);

  void setPicturePath(const QString& path);
  QString picturePath() const { return m_path; }
  QString mapName() const { return m_name; }
  void setPictureChooser(PictureChooser chooser) { m_chooser = std::move(chooser); }
  // The file dialog of Browse and Add Map.
  static QString choosePicture(QWidget* parent);
  // The toast for a name, empty when the name may be used.
  static QString nameProblem(const QString& name);

 signals:
  void addMap(const QString& path, const QString& name);

 public slots:
  void onSetAddMapResult(int result);
  void on_ok_clicked();
  void on_cancel_clicked();
  void on_browse_clicked();

 private:
  QString m_path;
  QString m_name;
  int m_accept = 1;
  PictureChooser m_chooser = &CEditMapSources::choosePicture;
  QLineEdit* m_pathEdit = nullptr;
  QLineEdit* m_nameEdit = nullptr;
};
