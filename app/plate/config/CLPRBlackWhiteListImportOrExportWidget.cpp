#include "CLPRBlackWhiteListImportOrExportWidget.h"

#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "SettingForm.h"
#include "exchange/PlateRequest.h"
#include "widgets/WidgetEnvironment.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

const char* const kOperations[] = {"Add", "Delete", "Update", "Seek", "Import ", "Export "};
const char* const kLists[] = {"White List", "Black List"};

}  // namespace

CLPRBlackWhiteListImportOrExportWidget::CLPRBlackWhiteListImportOrExportWidget(QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("CLPRBlackWhiteListImportOrExportWidget"));
  resize(764, 481);
  auto* grid = SettingForm::grid(this, "gridLayout_2", 15, 10);
  buildList(m_white, "White", tr("White List"), 0);
  auto* line = SettingForm::named<QFrame>("line", this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  grid->addWidget(line, 1, 0);
  buildList(m_black, "Black", tr("Black List"), 2);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
  auto* applyRow = new QGridLayout;
  applyRow->setObjectName(QStringLiteral("gridLayout"));
  auto* apply = SettingForm::named<QToolButton>("toolButtonApply", this);
  apply->setText(tr("Apply"));
  apply->hide();
  connect(apply, &QToolButton::clicked, this, &CLPRBlackWhiteListImportOrExportWidget::onBtnApply);
  applyRow->addWidget(apply, 0, 0);
  grid->addLayout(applyRow, 4, 0);
}

void CLPRBlackWhiteListImportOrExportWidget::buildList(List& list, const char* suffix, const QString& title,
                                                       int row) {
  auto* box = new QGroupBox(title, this);
  box->setObjectName(QStringLiteral("groupBox%1List").arg(QLatin1String(suffix)));
  auto* grid = new QGridLayout(box);
  auto name = [suffix](const char* stem) { return (QLatin1String(stem) + QLatin1String(suffix)).toLatin1(); };
  auto button = [&](const char* stem, const QString& text,
                    void (CLPRBlackWhiteListImportOrExportWidget::*slot)()) {
    auto* b = SettingForm::named<QToolButton>(name(stem).constData(), box);
    b->setText(text);
    b->setMinimumSize(75, 25);
    connect(b, &QToolButton::clicked, this, slot);
    return b;
  };
  const bool white = list.kind == plate::kWhiteList;
  using W = CLPRBlackWhiteListImportOrExportWidget;
  list.importPath = SettingForm::named<QLineEdit>(name("lineEditImportPath").constData(), box);
  list.exportPath = SettingForm::named<QLineEdit>(name("lineEditExportPath").constData(), box);
  for (QLineEdit* path : {list.importPath, list.exportPath}) path->setReadOnly(true);
  grid->addWidget(SettingForm::label(name("labelImport").constData(), tr("Import"), box), 0, 0);
  grid->addWidget(list.importPath, 0, 1);
  grid->addWidget(button("toolButtonImportBrowse", tr("Browse"),
                         white ? &W::onBtnImportBrowseWhite : &W::onBtnImportBrowseBlack),
                  0, 2);
  grid->addWidget(
      button("toolButtonImport", tr("Import"), white ? &W::onBtnImportWhite : &W::onBtnImportBlack), 0, 3);
  grid->addWidget(SettingForm::label(name("labelExport").constData(), tr("Export"), box), 1, 0);
  grid->addWidget(list.exportPath, 1, 1);
  grid->addWidget(button("toolButtonExportBrowse", tr("Browse"),
                         white ? &W::onBtnExportBrowseWhite : &W::onBtnExportBrowseBlack),
                  1, 2);
  grid->addWidget(
      button("toolButtonExport", tr("Export"), white ? &W::onBtnExportWhite : &W::onBtnExportBlack), 1, 3);
  grid->addWidget(button("toolButtonExportModel", white ? tr("Export White Model") : tr("Export Black Model"),
                         white ? &W::onBtnExportModelWhite : &W::onBtnExportModelBlack),
                  1, 4);
  static_cast<QGridLayout*>(layout())->addWidget(box, row, 0);

  list.importRequest = new PlateRequest(plate::kListOperation, nullptr, 0, this);
  list.exportRequest = new PlateRequest(plate::kListOperation, nullptr, 0, this);
  const int importId = plate::listSubId(list.kind, plate::kListImport);
  const int exportId = plate::listSubId(list.kind, plate::kListExport);
  connect(list.importRequest, &PlateRequest::readAnswered, this,
          [importId](int result) { FancyMessageBox::showMessage(answerText(importId, result)); });
  connect(list.exportRequest, &PlateRequest::readAnswered, this,
          [exportId](int result) { FancyMessageBox::showMessage(answerText(exportId, result)); });
}

QString CLPRBlackWhiteListImportOrExportWidget::answerText(int subId, int result) {
  const int op = subId % plate::kListOperations;
  const int list = subId / plate::kListOperations;
  if (subId < 0 || list >= int(std::size(kLists))) return tr("Failed");
  return tr(kOperations[op]) + tr(kLists[list]) + (result > 0 ? tr("Success") : tr("Failed"));
}

void CLPRBlackWhiteListImportOrExportWidget::setDeviceChannel(int device, int channel) {
  for (List* list : {&m_white, &m_black}) {
    list->importRequest->setTarget(device, channel);
    list->exportRequest->setTarget(device, channel);
  }
}

void CLPRBlackWhiteListImportOrExportWidget::browseImport(List& list) {
  const QString kind = list.kind == plate::kWhiteList ? tr("White List") : tr("Black List");
  const QString file = QFileDialog::getOpenFileName(this, tr("Open File"), QString(), kind + "(*.csv)");
  if (!file.isEmpty()) list.importPath->setText(file);
}

void CLPRBlackWhiteListImportOrExportWidget::browseExport(List& list) {
  const QString folder =
      QFileDialog::getExistingDirectory(this, tr("Open Directory"), list.exportPath->text(),
                                        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
  if (!folder.isEmpty()) list.exportPath->setText(folder);
}

void CLPRBlackWhiteListImportOrExportWidget::send(PlateRequest* request, plate::ListKind kind,
                                                  plate::ListOperation op, const QString& path) {
  const QByteArray text = path.toLocal8Bit();
  if (text.size() > plate::kMaxRequestText) {
    FancyMessageBox::showMessage(tr("Path too long"));
    return;
  }
  request->read(plate::listSubId(kind, op), 0, text);
}

void CLPRBlackWhiteListImportOrExportWidget::importList(List& list) {
  const QString path = list.importPath->text();
  if (path.isEmpty()) {
    FancyMessageBox::showMessage(tr("Please select a file."));
    return;
  }
  send(list.importRequest, list.kind, plate::kListImport, path);
}

void CLPRBlackWhiteListImportOrExportWidget::exportList(List& list) {
  const QString folder = list.exportPath->text();
  if (folder.isEmpty()) {
    FancyMessageBox::showMessage(tr("Please select a path."));
    return;
  }
  send(list.exportRequest, list.kind, plate::kListExport,
       folder + QLatin1Char('/') + QLatin1String(list.fileName));
}

void CLPRBlackWhiteListImportOrExportWidget::exportModel(List& list) {
  const QString folder = list.exportPath->text();
  if (folder.isEmpty()) {
    FancyMessageBox::showMessage(tr("Please select a path."));
    return;
  }
  const QString from = WidgetEnvironment::current().applicationFolder() + QStringLiteral("/PlateModel/") +
                       QLatin1String(list.fileName);
  // QFile::copy never replaces an existing file.
  const bool copied = QFile::copy(from, folder + QLatin1Char('/') + QLatin1String(list.fileName));
  FancyMessageBox::showMessage(copied ? tr("Export model success.") : tr("Export model failed."));
}

void CLPRBlackWhiteListImportOrExportWidget::onBtnImportBrowseWhite() { browseImport(m_white); }
void CLPRBlackWhiteListImportOrExportWidget::onBtnExportBrowseWhite() { browseExport(m_white); }
void CLPRBlackWhiteListImportOrExportWidget::onBtnImportBrowseBlack() { browseImport(m_black); }
void CLPRBlackWhiteListImportOrExportWidget::onBtnExportBrowseBlack() { browseExport(m_black); }
void CLPRBlackWhiteListImportOrExportWidget::onBtnImportWhite() { importList(m_white); }
void CLPRBlackWhiteListImportOrExportWidget::onBtnExportWhite() { exportList(m_white); }
void CLPRBlackWhiteListImportOrExportWidget::onBtnImportBlack() { importList(m_black); }
void CLPRBlackWhiteListImportOrExportWidget::onBtnExportBlack() { exportList(m_black); }
void CLPRBlackWhiteListImportOrExportWidget::onBtnExportModelWhite() { exportModel(m_white); }
void CLPRBlackWhiteListImportOrExportWidget::onBtnExportModelBlack() { exportModel(m_black); }
void CLPRBlackWhiteListImportOrExportWidget::onBtnApply() {}
