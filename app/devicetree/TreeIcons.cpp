/*
 * Maps a TreeIcon to its skin picture and writes it to an item only when the item shows another
 * one. The comparison uses icon cache keys, which match for copies of one QIcon, so it relies on
 * skinIcon handing out the same icon for the same path.
 */
#include "TreeIcons.h"

#include <QStandardItem>
#include <array>

#include "widgets/Skin.h"

namespace {

// Indexed by the TreeIcon value, so both lists must keep the same order: IpcRealPlayed is 7 and
// picks IPC_RealPlayed.png.
constexpr std::array<const char*, 12> kPaths = {
    "/icons/Group.png",
    "/icons/DVR_Disconnected.png",
    "/icons/DVR_Connected.png",
    "/icons/DVR_Logout.png",
    "/icons/IPC_Disconnected.png",
    "/icons/IPC_Connected.png",
    "/icons/IPC_Logout.png",
    "/icons/IPC_RealPlayed.png",
    "/icons/Channel_NoSource.png",
    "/icons/Channel_Disconnected.png",
    "/icons/Channel_Connected.png",
    "/icons/View.png",
};

}  // namespace

namespace TreeIcons {

QString relativePath(TreeIcon icon) { return QString::fromLatin1(kPaths[size_t(icon)]); }

QIcon icon(TreeIcon which) { return skinIcon(relativePath(which)); }

bool shows(const QStandardItem* item, TreeIcon which) {
  return item && item->icon().cacheKey() == icon(which).cacheKey();
}

void set(QStandardItem* item, TreeIcon which) {
  // shows() is false for a null item, hence the separate test.
  if (!item || shows(item, which)) return;
  item->setIcon(icon(which));
}

TreeIcon connected(bool camera) { return camera ? TreeIcon::IpcConnected : TreeIcon::DvrConnected; }
TreeIcon disconnected(bool camera) { return camera ? TreeIcon::IpcDisconnected : TreeIcon::DvrDisconnected; }
TreeIcon loggedOut(bool camera) { return camera ? TreeIcon::IpcLogout : TreeIcon::DvrLogout; }

}  // namespace TreeIcons
