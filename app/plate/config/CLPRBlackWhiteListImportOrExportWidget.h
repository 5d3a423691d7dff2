// The "Import and Export" tab: a white or black list of the camera loaded
// from a CSV file or saved into a folder (function 7, sub-id list x 6 + 4 or
// + 5, the path as the request's text), and the list templates shipped
// beside the program copied into a folder, never over a file. A path that
// does not fit the request is refused, not cut. Each operation hears only
// its own answer. GUI thread only.
#pragma once

#include <QWidget>

#include "exchange/PlateRecords.h"

class PlateRequest;
class QLineEdit;

class CLPRBlackWhiteListImportOrExportWidget : public QWidget {
  Q_OBJECT

 public:
  explicit CLPRBlackWhiteListImportOrExportWidget(QWidget* parent = nullptr);

  void setDeviceChannel(int device, int channel);
  // The toast of a function-7 answer: operation, list and result run together.
  static QString answerText(int subId, int result);

 public slots:
  void onBtnImportBrowseWhite();
  void onBtnExportBrowseWhite();
  void onBtnImportBrowseBlack();
  void onBtnExportBrowseBlack();
  void onBtnImportWhite();
  void onBtnExportWhite();
  void onBtnImportBlack();
  void onBtnExportBlack();
  void onBtnExportModelWhite();
  void onBtnExportModelBlack();
  void onBtnApply();

 private:
  struct List {
    plate::ListKind kind;
    const char* fileName;
    QLineEdit* importPath = nullptr;
    QLineEdit* exportPath = nullptr;
    PlateRequest* importRequest = nullptr;
    PlateRequest* exportRequest = nullptr;
  };
  void buildList(List& list, const char* suffix, const QString& title, int row);
  void browseImport(List& list);
  void browseExport(List& list);
  void send(PlateRequest* request, plate::ListKind kind, plate::ListOperation op, const QString& path);
  void importList(List& list);
  void exportList(List& list);
  void exportModel(List& list);

  List m_white{plate::kWhiteList, "WhiteList.csv"};
  List m_black{plate::kBlackList, "BlackList.csv"};
};
