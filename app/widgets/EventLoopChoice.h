// The event loop the program runs on, chosen before its application object
// exists: Qt's own loop rather than GLib's. GLib's loop writes to its wake-up
// descriptor for every event posted, and the program posts in bursts: a page
// of 64 video windows shown again posts an update for each of its some 350
// widgets, and every decoded picture posts its window's repaint from the
// decode thread. Qt's loop writes once until it has woken. An environment
// that already names the loop (QT_NO_GLIB set, even empty) keeps its choice.
// Threads: the main thread, before QApplication is made.
#pragma once

class EventLoopChoice {
 public:
  static void beforeApplication();
};
