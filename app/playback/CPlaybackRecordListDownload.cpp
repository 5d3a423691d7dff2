// The file-mode list's downloads: per file (one runs, the rest wait in
// request order), by time range, pictures, AVI conversion and the hand-over
// of finished files to the merger.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cstring>

#include "CDownloadByTimeDialog.h"
#include "CDownloadByTimeFinishedDialog.h"
#include "CPlaybackRecordList.h"
#include "DownloadMerger.h"
#include "FileManagerReveal.h"
#include "PlaybackLog.h"
#include "RecordFilePresence.h"
#include "RecordItemRole.h"
#include "RecordTexts.h"
#include "core/facade/CGlobalLogic.h"
#include "core/settings/CMainIni.h"
#include "kelmconf/UniqueFilePath.h"
#include "widgets/Skin.h"
#include "widgets/buttons/CIconBackgroundButton.h"
#include "widgets/messages/CMessageDlg.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/CItemProcessbarDelegate.h"
#include "widgets/tables/CLoadingTableView.h"

namespace {

constexpr int kLengthColumn = 5;
constexpr int kComplete = CItemProcessbarDelegate::kFull;
constexpr int kBusyChannel = -1;
constexpr int kEnded = -2;
const char* const kStreamSuffix = ".h265x";
const char* const kRawSuffix = ".h264";
const char* const kAviSuffix = ".avi";

QString skinFile(const QString& path) { return skinPath() + path; }

// The name without its ending.
QString stemOf(const QString& name, const char* ending) { return name.chopped(int(qstrlen(ending))); }

}  // namespace

CIconBackgroundButton* CPlaybackRecordList::fileButton(int row) {
  makeOperations(row);
  return qobject_cast<CIconBackgroundButton*>(m_fileButtons->button(row));
}

CIconBackgroundButton* CPlaybackRecordList::timeButton(int row) {
  makeOperations(row);
  return qobject_cast<CIconBackgroundButton*>(m_timeButtons->button(row));
}

int CPlaybackRecordList::rowOfButton(QButtonGroup* group, int id) const {
  auto* button = qobject_cast<CIconBackgroundButton*>(group->button(id));
  if (!button) return id;
  return findRecordRow(button->firstData(), button->secondData(), button->textData());
}

void CPlaybackRecordList::setFileLook(int row, ButtonLook look) {
  CIconBackgroundButton* button = fileButton(row);
  if (!button) return;
  static const struct {
    const char* text;
    const char* normal;
    const char* hover;
  } kLooks[] = {{"Download", "/icons/Download.png", "/icons/Download_hover.png"},
                {"Cancel Download", "/icons/DownloadCancel.png", "/icons/DownloadCancel_hover.png"},
                {"Go to File", "/icons/Downloaded.png", "/icons/Downloaded_hover.png"}};
  const auto& l = kLooks[look];
  button->setText(tr(l.text));
  button->setToolTip(tr(l.text));
  button->setBackgroundImages(skinFile(QLatin1String(l.normal)), skinFile(QLatin1String(l.hover)));
}

void CPlaybackRecordList::setProgress(int row, int position) {
  rowItem(row)->setData(position, RoleProgress);
  if (QStandardItem* length = m_model.item(row, kLengthColumn)) length->setData(position, RoleProgress);
  showProgress(row, position);
}

void CPlaybackRecordList::showProgress(int row, int position) {
  if (QStandardItem* length = m_model.item(row, kLengthColumn)) length->setData(position, Qt::UserRole);
  m_view->viewport()->update();
}

void CPlaybackRecordList::reveal(const QString& path) {
  if (m_reveal)
    m_reveal(path);
  else
    revealInFileManager(path);
}

bool CPlaybackRecordList::confirmCancel() {
  if (m_confirm) return m_confirm(tr("Cancel Download"), tr("Sure to cancel download?"));
  CMessageDlg dialog(this, tr("Cancel Download"), tr("Sure to cancel download?"), true, CMessageDlg::tr("OK"),
                     CMessageDlg::tr("Cancel"));
  return dialog.exec() == QDialog::Accepted;
}

bool CPlaybackRecordList::startFile(int row) {
  const Kelm_RecordInfo record = recordFromItem(row);
  m_pictureRequest = false;
  if (CGlobalLogic::Instance()->startDownloadRecordFile(&record) <= 0) return false;
  rowItem(row)->setData(int(FileRunning), RoleFileState);
  setFileLook(row, LookRunning);
  m_busy = true;
  return true;
}

void CPlaybackRecordList::enqueue(int row) {
  rowItem(row)->setData(int(FileRunning), RoleFileState);
  setFileLook(row, LookRunning);
  if (!m_queue.contains(row)) m_queue.append(row);
}

void CPlaybackRecordList::startNextWaiting() {
  m_busy = false;
  while (!m_queue.isEmpty()) {
    const int row = m_queue.takeFirst();
    if (!rowItem(row)) continue;
    if (startFile(row)) return;
    // A waiting row the engine refuses goes back to idle, so neither it nor
    // the busy flag waits for an end that never comes.
    rowItem(row)->setData(int(FileIdle), RoleFileState);
    setFileLook(row, LookIdle);
    m_mergeRows.removeAll(row);
    FancyMessageBox::showMessage(tr("Download Failed"));
  }
}

void CPlaybackRecordList::onOpenFile(int id) {
  const int row = rowOfButton(m_fileButtons, id);
  QStandardItem* item = rowItem(row);
  if (!item) return;
  if (item->data(RoleOrigin).toInt() == 0) {
    const QString path = item->data(RoleFileName).toString();
    if (RecordFilePresence::check(path)) reveal(path);
    return;
  }
  const int progress = item->data(RoleProgress).toInt();
  if (progress >= kComplete) {
    reveal(item->data(RoleSavedPath).toString());
    return;
  }
  const bool idle = item->data(RoleFileState).toInt() == FileIdle;
  if (progress <= 0 && idle) {
    if (m_busy)
      enqueue(row);
    else
      startFile(row);
    return;
  }
  if (!confirmCancel()) return;
  m_mergeRows.removeAll(row);
  if (m_queue.removeAll(row) > 0) {
    item->setData(int(FileIdle), RoleFileState);
    setFileLook(row, LookIdle);
    return;
  }
  // The running download: stop it at the engine and let its end report
  // bring the row back to idle. Before its first report its handle is not
  // known yet; the stop then goes out with that report.
  const QVariant handle = item->data(RoleDownloadHandle);
  if (handle.isValid())
    CGlobalLogic::Instance()->stopDownloadRecordFile(handle.toInt());
  else
    m_cancelPending.insert(row);
}

void CPlaybackRecordList::onDownloadBySelect() {
  if (m_merger->isRunning()) {
    FancyMessageBox::showMessage(tr("Merging files, please try again later"));
    return;
  }
  int checked = 0;
  for (int row = 0; row < m_model.rowCount(); ++row) {
    QStandardItem* item = rowItem(row);
    if (item->checkState() != Qt::Checked) continue;
    ++checked;
    if (item->data(RoleProgress).toInt() >= 1 || item->data(RoleFileState).toInt() != FileIdle) continue;
    if (m_mergeEnabled && !m_mergeRows.contains(row)) m_mergeRows.append(row);
    if (m_busy) {
      enqueue(row);
    } else if (!startFile(row)) {
      m_mergeRows.removeAll(row);
    }
  }
  if (checked == 0) FancyMessageBox::showMessage(tr("Please select a record file!"));
}

void CPlaybackRecordList::onUpdateDownloadFilesPos(int deviceId, int channel, int handle, QString fileName,
                                                   QString savedPath, int position) {
  const int row = findRecordRow(deviceId, channel, fileName);
  if (row < 0) return;
  QStandardItem* item = rowItem(row);
  const int state = item->data(RoleFileState).toInt();
  if (state != FileFinished || m_pictureRequest) item->setData(savedPath, RoleSavedPath);
  item->setData(handle, RoleDownloadHandle);
  if (m_cancelPending.remove(row)) CGlobalLogic::Instance()->stopDownloadRecordFile(handle);
  if (!m_model.item(row, kLengthColumn) || state != FileRunning) return;
  setProgress(row, position);
  if (position < kComplete || m_pictureRequest) return;
  item->setData(int(FileFinished), RoleFileState);
  finishFile(row, savedPath, deviceId, channel);
}

QString CPlaybackRecordList::freshPath(const QString& folder, const QString& stem,
                                       const QString& ending) const {
  const QDir downloads(CGlobalLogic::Instance()->getDownloadPath());
  return UniqueFilePath::make(folder, stem, ending, [&](const QString& path) {
    for (int row = 0; row < m_model.rowCount(); ++row) {
      const QStandardItem* item = rowItem(row);
      if (!item) continue;
      const QString name = item->data(RoleTimeSavedName).toString();
      if (item->data(RoleSavedPath).toString() == path ||
          (!name.isEmpty() && downloads.filePath(name) == path))
        return true;
    }
    return false;
  });
}

void CPlaybackRecordList::finishFile(int row, const QString& savedPath, int deviceId, int channel) {
  if (CMainIni::playbackDownFormat() != 0 && savedPath.endsWith(QLatin1String(kStreamSuffix))) {
    const QFileInfo saved(savedPath);
    const QString avi = freshPath(saved.path(), stemOf(saved.fileName(), kStreamSuffix), kAviSuffix);
    CGlobalLogic::Instance()->changedRecordFormatFromH264ToAVI(savedPath, avi, 1);
    rowItem(row)->setData(avi, RoleSavedPath);
  } else {
    if (m_mergeRows.contains(row)) collectForMerge(row, deviceId, channel, savedPath);
    if (m_mergeRows.isEmpty() && m_merger->pendingCount() > 1)
      m_merger->start(CGlobalLogic::Instance()->getDownloadPath());
  }
  setFileLook(row, LookFinished);
}

void CPlaybackRecordList::collectForMerge(int row, int deviceId, int channel, const QString& savedPath) {
  DownloadMerger::Entry entry;
  entry.deviceId = deviceId;
  entry.channel = channel;
  entry.deviceName = deviceName(deviceId);
  entry.savedPath = savedPath;
  entry.start = rowItem(row)->data(RoleBeginTime).toLongLong();
  entry.end = rowItem(row)->data(RoleEndTime).toLongLong();
  m_merger->add(row, entry);
  m_mergeRows.removeAll(row);
}

void CPlaybackRecordList::onUpdateDownloadFileState(int deviceId, int channel, QString fileName, int state) {
  qCDebug(lcPlayback) << "CPlaybackRecordList::onUpdateDownloadFileState" << deviceId << fileName << state;
  if (state == kEnded && m_pictureRequest) {
    m_busy = false;
    const int row = findRecordRow(deviceId, channel, fileName);
    if (row >= 0) emit playPicture(rowItem(row)->data(RoleSavedPath).toString());
    return;
  }
  const int row = findRecordRow(deviceId, channel, fileName);
  if (row < 0) return;
  QStandardItem* item = rowItem(row);
  m_cancelPending.remove(row);
  if (state == kBusyChannel) {
    item->setData(int(FileIdle), RoleFileState);
    setFileLook(row, LookIdle);
    m_mergeRows.removeAll(row);
    FancyMessageBox::showMessage(tr("The current channel is being downloaded, please waiting!"));
    startNextWaiting();
    return;
  }
  if (state != kEnded) return;
  const int before = item->data(RoleFileState).toInt();
  startNextWaiting();
  if (before == FileFinished) {
    if (!m_busy) FancyMessageBox::showMessage(tr("Download Finished"));
    qCDebug(lcPlayback) << "DownloadByFile_State_Finished" << row;
    return;
  }
  FancyMessageBox::showMessage(tr("Download Failed"));
  item->setData(int(FileIdle), RoleFileState);
  setProgress(row, 0);
  setFileLook(row, LookIdle);
  // A marked row that failed no longer holds back the others' merge.
  m_mergeRows.removeAll(row);
  if (m_mergeRows.isEmpty() && m_merger->pendingCount() > 1)
    m_merger->start(CGlobalLogic::Instance()->getDownloadPath());
}

void CPlaybackRecordList::onTimeDownloadBtnClicked(int id) {
  const int row = rowOfButton(m_timeButtons, id);
  QStandardItem* item = rowItem(row);
  if (!item) return;
  switch (item->data(RoleTimeState).toInt()) {
    case TimeIdle:
      if (!refusedWhileBusy()) runTimeDownload(row);
      return;
    case TimeRunning:
      FancyMessageBox::showMessage(tr("the record is downloading, please wait a moment"));
      return;
    default: break;
  }
  int choice = CDownloadByTimeFinishedDialog::ChoiceNone;
  if (m_askFinished) {
    choice = m_askFinished();
  } else {
    CDownloadByTimeFinishedDialog dialog(this);
    dialog.exec();
    choice = dialog.choice();
  }
  if (choice == CDownloadByTimeFinishedDialog::ChoiceOpen)
    reveal(
        QDir(CGlobalLogic::Instance()->getDownloadPath()).filePath(item->data(RoleTimeSavedName).toString()));
  else if (choice == CDownloadByTimeFinishedDialog::ChoiceContinue && !refusedWhileBusy())
    runTimeDownload(row);
}

void CPlaybackRecordList::runTimeDownload(int row) {
  const Kelm_RecordInfo record = recordFromItem(row);
  m_fullSpan = record.EndTime - record.StartTime;
  QDateTime begin;
  QDateTime end;
  if (m_askRange) {
    if (!m_askRange(record, &begin, &end)) return;
  } else {
    CDownloadByTimeDialog dialog(record, this);
    if (dialog.exec() != QDialog::Accepted) return;
    begin = dialog.beginTime();
    end = dialog.endTime();
  }
  TimeDownloadRequest request{};
  request.DeviceID = record.DeviceID;
  request.Channel = record.Channel;
  request.RecordType = record.RecordType;
  request.BeginTime = begin.toSecsSinceEpoch();
  request.EndTime = end.toSecsSinceEpoch();
  std::memcpy(request.FileName, record.FileName, sizeof request.FileName);
  rowItem(row)->setData(int(TimeRunning), RoleTimeState);
  m_chosenSpan = request.EndTime - request.BeginTime;
  if (CGlobalLogic::Instance()->downloadByTime(&request) > 0) m_busy = true;
}

void CPlaybackRecordList::onDownloadByTimePosChanged(int deviceId, int channel, int, QString savedName,
                                                     QString fileName, int position) {
  if (position <= 0) return;
  const int row = findRecordRow(deviceId, channel, fileName);
  if (row < 0) return;
  CIconBackgroundButton* button = timeButton(row);
  // The row's bar shows the share, as it does a file download's.
  showProgress(row, qMin(position, kComplete));
  if (position < kComplete) {
    rowItem(row)->setData(int(TimeRunning), RoleTimeState);
    if (button) {
      const QString image =
          skinFile(QStringLiteral("/icons/TimeDownload%1.png")
                       .arg(RecordTexts::timeDownloadImage(m_fullSpan, m_chosenSpan, position)));
      button->setBackgroundImages(image, image);
    }
    return;
  }
  if (button)
    button->setBackgroundImages(skinFile(QStringLiteral("/icons/Downloaded.png")),
                                skinFile(QStringLiteral("/icons/Downloaded_hover.png")));
  m_timeComplete.insert(row);
  // The engine closes the file just after its last report: rename it then.
  QTimer::singleShot(kRenameDelayMs, this, [this, deviceId, channel, fileName, savedName] {
    const int at = findRecordRow(deviceId, channel, fileName);
    if (at >= 0) finishTimeDownload(at, savedName);
  });
}

void CPlaybackRecordList::finishTimeDownload(int row, QString savedName) {
  const QDir folder(CGlobalLogic::Instance()->getDownloadPath());
  const QString path = folder.filePath(savedName);
  if (savedName.endsWith(QLatin1String(kRawSuffix))) {
    // The device names the file after the channel and the time: an earlier
    // download of the same range keeps its stream file.
    const QString renamed = freshPath(folder.path(), stemOf(savedName, kRawSuffix), kStreamSuffix);
    if (QFile::rename(path, renamed))
      savedName = QFileInfo(renamed).fileName();
    else
      qCWarning(lcPlayback) << "CPlaybackRecordList: cannot rename" << path << "to" << renamed;
  }
  m_timeComplete.remove(row);
  QStandardItem* item = rowItem(row);
  const int format = CMainIni::playbackDownFormat();
  if (format != 0 && savedName.endsWith(QLatin1String(kStreamSuffix))) {
    const QString avi =
        QFileInfo(freshPath(folder.path(), stemOf(savedName, kStreamSuffix), kAviSuffix)).fileName();
    CGlobalLogic::Instance()->changedRecordFormatFromH264ToAVI(folder.filePath(savedName),
                                                               folder.filePath(avi), 1);
    item->setData(avi, RoleTimeSavedName);
  } else if (format == 0) {
    item->setData(savedName, RoleTimeSavedName);
  }
  item->setData(int(TimeFinished), RoleTimeState);
  m_busy = false;
  // Said as a file download's end is: the row's look alone is easily missed.
  FancyMessageBox::showMessage(tr("Download Finished"));
}

void CPlaybackRecordList::onDownloadByTimeState(int deviceId, int channel, QString fileName, int state) {
  const int row = findRecordRow(deviceId, channel, fileName);
  if (row < 0) return;
  QStandardItem* item = rowItem(row);
  // A download that reached its end is finished by the rename, whichever comes first.
  if (item->data(RoleTimeState).toInt() == TimeFinished || m_timeComplete.contains(row)) return;
  const bool running = item->data(RoleTimeState).toInt() == TimeRunning;
  item->setData(int(TimeIdle), RoleTimeState);
  CIconBackgroundButton* button = timeButton(row);
  if (state == kBusyChannel) {
    m_busy = false;
    if (button) {
      button->setText(tr("Download"));
      button->setToolTip(tr("Download"));
      button->setIcon(QIcon(skinFile(QStringLiteral("/icons/TimeDownload.png"))));
    }
    FancyMessageBox::showMessage(tr("The current channel is being downloaded, please waiting!"));
  } else if (state == kEnded) {
    m_busy = false;
    if (!running) return;
    // Ended short of its end (a full or unwritable folder, a lost device):
    // the range was not saved, and the operator is told so. The bar shows
    // the row's file download again.
    showProgress(row, item->data(RoleProgress).toInt());
    if (button)
      button->setBackgroundImages(skinFile(QStringLiteral("/icons/TimeDownload.png")),
                                  skinFile(QStringLiteral("/icons/TimeDownload_hover.png")));
    FancyMessageBox::showMessage(tr("Download Failed"));
  }
}

void CPlaybackRecordList::onRowMerged(int row, QString source, QString output) {
  QStandardItem* item = rowItem(row);
  if (item && item->data(RoleSavedPath).toString() == source) item->setData(output, RoleSavedPath);
}

void CPlaybackRecordList::onMergeFileFinish(int merged, int failed, QString failedOutput) {
  qCDebug(lcPlayback) << "merge finished:" << merged << "merged," << failed << "left";
  if (!failedOutput.isEmpty())
    FancyMessageBox::showMessage(tr("Merge failed") + QLatin1Char(' ') + failedOutput);
  else
    FancyMessageBox::showMessage(tr("Merge File Finish"));
  // Files that finished during the run merge now.
  if (m_mergeRows.isEmpty() && m_merger->pendingCount() > 1)
    m_merger->start(CGlobalLogic::Instance()->getDownloadPath());
}
