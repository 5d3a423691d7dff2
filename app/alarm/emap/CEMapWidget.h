// Function page 52, the electronic map: on the left the tree of maps
// ("Maps") and the device tree of all channels ("All Channels") above the
// box "Show Priview When Alarm"; on the right the map view. The page owns
// the user's map document (data/users/<user>/map.xml) and the picture
// folder beside it: it loads and reloads the document, writes it after
// every change (a failed write is reported), adds maps and sub-maps with
// their pictures, removes maps and points, keeps the map tree in step with
// the document and the view, starts channel drags onto the map, relabels
// and removes points when devices change, and hands every alarm of the
// facade to the view.
//
// Reloading takes the view's scenes out before the document is freed, so
// nothing points into an old document. GUI thread only; the facade's
// signals arrive queued.
#pragma once

#include <QModelIndex>
#include <QPoint>
#include <functional>

#include "CEMapView.h"
#include "KelmRecords.h"
#include "MapDocument.h"
#include "widgets/frames/CDropWidget.h"

class CDeviceTreeView;
class QCheckBox;
class QMimeData;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;

class CEMapWidget : public CDropWidget {
  Q_OBJECT

 public:
  // Roles of the map tree's entries (the user role being 32).
  static constexpr int kIdRole = 34;
  static constexpr int kKindRole = 36;
  static constexpr int kMapNameRole = 70;
  static constexpr int kXRole = 76;
  static constexpr int kYRole = 77;
  // Runs a channel drag with its payload (QDrag::exec; tests drop themselves).
  using DragRunner = std::function<void(QWidget* source, QMimeData* data)>;

  explicit CEMapWidget(QWidget* parent = nullptr);
  ~CEMapWidget() override;

  // data/users/<user>: the logged-in user's folder; empty when there is no
  // user or the name cannot be one folder name.
  static QString userFolder();
  QString mapFilePath() const {
    return m_folder.isEmpty() ? QString() : m_folder + QStringLiteral("/map.xml");
  }
  QString pictureFolder() const {
    return m_folder.isEmpty() ? QString() : m_folder + QStringLiteral("/maps");
  }

  void loadMapFile(const QString& path);
  void refreshMapTree();
  // Rebuilds view and tree, then shows the map shown before at its centre.
  void refreshMapTree(const QString& shown, const QPoint& center);
  bool selectCurrentMapEntry();
  // Writes the document; false (reported to the operator) when it was not written.
  bool saveDocument();

  CEMapView* view() const { return m_view; }
  MapDocument& document() { return m_doc; }
  QStandardItemModel* mapModel() const { return m_model; }
  CDeviceTreeView* mapTree() const { return m_mapTree; }
  CDeviceTreeView* channelList() const { return m_channels; }
  QCheckBox* previewBox() const { return m_previewBox; }
  bool isDragging() const { return m_dragging; }
  // The entry with this id anywhere in the map tree; null when none.
  QStandardItem* findEntry(const QString& id) const;
  void setMenuRunner(CEMapView::MenuRunner runner);
  void setPictureChooser(CEMapView::PictureChooser chooser);
  void setDragRunner(DragRunner runner) { m_dragRunner = std::move(runner); }

 signals:
  void setAddMapResult(int result);

 public slots:
  void closeAllPreview();
  void onViewItemLClicked(const QModelIndex& index);
  void onViewItemRClicked(const QModelIndex& index);
  void onViewItemDoubleClicked(const QString& id);
  void onShowPriviewCheckStateChanged(int state);
  void onUpdateMap(const QString& path) { loadMapFile(path); }
  void onItemRemove(const QString& id);
  void onRemove();
  void onAddMap();
  void onMapAdded(const QString& path, const QString& name);
  void onMapAdded(const QString& parentId, const QString& path, const QString& name, const QPoint& pos);
  void onItemAdded(const QString& mapId, const QString& pointId, const QPoint& pos);
  void onTriggerTreeBackContex();
  void onChannelDraged(int deviceId, int channel, int usage);
  void onMapChanged() { saveDocument(); }
  void onEmapAlarm(const Kelm_LogInfo& record);
  void onUpdateDeviceInfo(const Kelm_DeviceInfo& device);
  void onDeviceRemoved(const Kelm_DeviceInfo& device);

 private:
  void appendTreeChildren(const tinyxml2::XMLElement* element, QStandardItem* parent, int depth);
  QStandardItem* pointEntry(const QString& pointId, const QPoint& pos) const;
  bool removeTreeEntry(QStandardItem* parent, const QString& id);
  void runMenu(bool withRemove);
  // Refuses an add: the message, the dialog kept open, the copied picture gone.
  void refuseAdd(const QString& message, const QString& copiedPicture);

  MapDocument m_doc;
  QString m_folder;
  QTabWidget* m_tabs = nullptr;
  QCheckBox* m_previewBox = nullptr;
  CEMapView* m_view = nullptr;
  CDeviceTreeView* m_mapTree = nullptr;
  CDeviceTreeView* m_channels = nullptr;
  QStandardItemModel* m_model = nullptr;
  QPersistentModelIndex m_currentMapIndex;
  QPersistentModelIndex m_lastClicked;
  bool m_dragging = false;
  CEMapView::MenuRunner m_menuRunner;
  CEMapView::PictureChooser m_chooser;
  DragRunner m_dragRunner;
};
