// The pictures of the device trees and lists, from the current skin folder.
// One QIcon per picture is shared by every item that shows it, and an item's
// icon is only written when it changes, so a refresh that changes nothing
// emits no itemChanged.
// Threads: GUI thread only.
#pragma once

#include <QIcon>
#include <QString>

class QStandardItem;

enum class TreeIcon {
  Group,
  DvrDisconnected,
  DvrConnected,
  DvrLogout,
  IpcDisconnected,
  IpcConnected,
  IpcLogout,
  IpcRealPlayed,
  ChannelNoSource,
  ChannelDisconnected,
  ChannelConnected,
  View,
};

namespace TreeIcons {
// The picture's path relative to the skin folder ("/icons/Group.png").
QString relativePath(TreeIcon icon);
QIcon icon(TreeIcon icon);
// Sets the icon unless the item shows it already.
void set(QStandardItem* item, TreeIcon icon);
// Whether the item shows that icon.
bool shows(const QStandardItem* item, TreeIcon icon);
// Device icons by kind (camera or recorder).
TreeIcon connected(bool camera);
TreeIcon disconnected(bool camera);
TreeIcon loggedOut(bool camera);
}  // namespace TreeIcons
