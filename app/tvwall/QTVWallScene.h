// The TV wall: a 2000 x 1000 scene that shows the decoders of the current
// scheme as items and, in edit mode, takes decoders dragged from the page's
// decoder tree. Items of a decoder that is offline are grey, the others
// blue; a colour change shows at once.
//
// Ownership: the scene owns its items; the manager owns the scheme and its
// window records, which the items edit in place. GUI thread only.
#pragma once

#include <QGraphicsScene>
#include <QStringList>
#include <functional>
#include <map>

#include "tvwall/PreProgramInfo.h"

class CDecoderItem;

class QTVWallScene : public QGraphicsScene {
  Q_OBJECT

 public:
  static constexpr int kWallWidth = 2000;
  static constexpr int kWallHeight = 1000;

  explicit QTVWallScene(QObject* parent = nullptr);
  ~QTVWallScene() override;

  virtual QStringList mimeTypes() const;

  // Clears and shows the scheme; null is ignored.
  void loadPreProgram(PreProgramInfo* scheme);
  void setEditable(bool on);
  bool isEditable() const { return m_editable; }
  // Removes the decoder's item and every window of it from the scheme.
  bool removeDecoder(int decoderId);
  // Deletes every item and forgets the scheme (before the scheme is freed).
  void releaseScheme();

  PreProgramInfo* currentScheme() const { return m_scheme; }
  CDecoderItem* decoderItem(int decoderId) const;
  const std::map<int, CDecoderItem*>& decoderItems() const { return m_items; }
  // Says whether a decoder is logged in; without it every decoder counts as online.
  void setOnlineCheck(std::function<bool(int)> isOnline) { m_isOnline = std::move(isOnline); }

 signals:
  void doubleClicked(int decoderId);
  void rightClicked(int decoderId);

 public slots:
  // Deletes every item; the current scheme stays.
  void clear();
  void onDeviceDisconnect(int decoderId, int status);
  void onDeviceConnect(int decoderId);

 protected:
  void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
  void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
  void dropEvent(QGraphicsSceneDragDropEvent* event) override;

 private:
  void addDecoderItem(CDecoderItem* item, int decoderId);
  void paintState(int decoderId, bool online);

  PreProgramInfo* m_scheme = nullptr;
  bool m_decoderDrag = false;
  bool m_editable = false;
  std::map<int, CDecoderItem*> m_items;
  std::function<bool(int)> m_isOnline;
};
