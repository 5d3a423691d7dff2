// Values shared by the video grid, its windows and their hosts.
#pragma once

#include <QMetaType>

// The kind of window a grid makes: 0 and 5 live, 2 remote playback, 3 and 4
// plain player, 6 tour editor.
enum VideoWndKind {
  VideoWndLive = 0,
  VideoWndRemotePlayback = 2,
  VideoWndPlainPlayer = 3,
  VideoWndPlainPreview = 4,
  VideoWndLiveSpare = 5,
  VideoWndTourEditor = 6
};

// A window's tool button: 0 stop (close), 1 record, 2 capture, 3 audio; 4 and
// 5 are the stream switches of a live window.
enum Btn_Type_EX {
  Btn_Stop = 0,
  Btn_Record = 1,
  Btn_Capture = 2,
  Btn_Audio = 3,
  Btn_SubStream = 4,
  Btn_MainStream = 5
};

// What a message to a window carries: 0 position, 1 speed (plain windows'
// player controls), 3 the title text, 4 a message painted in the cell.
enum WndMessage_type { WndMsg_Position = 0, WndMsg_Speed = 1, WndMsg_Title = 3, WndMsg_Cell = 4 };

// A cell's window status: 0 idle, 1 video open, 2 functions hidden, 3 picture playback.
enum VideoWndStatus { WndStatusIdle = 0, WndStatusVideo = 1, WndStatusHidden = 2, WndStatusPicture = 3 };

// A cell's mouse mode: 0 normal, 1 PTZ by pointer, any other value region select.
enum VideoMouseMode { MouseNormal = 0, MousePtz = 1, MouseRegion = 2 };

// A window's packed channel: channel << 24 | device id.
inline int packChannel(long deviceId, int channel) {
  return int((unsigned(channel) << 24) | (unsigned(deviceId) & 0xFFFFFFu));
}
inline long packedDevice(int packed) { return long(unsigned(packed) & 0xFFFFFFu); }
inline int packedChannel(int packed) { return int(unsigned(packed) >> 24); }

Q_DECLARE_METATYPE(Btn_Type_EX)
Q_DECLARE_METATYPE(WndMessage_type)
