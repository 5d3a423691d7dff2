// Reads the keyboard's Caps Lock state from the window system. Qt has no
// portable call for it: under X11 the keyboard extension's "Caps Lock"
// indicator is asked; on other platforms (offscreen, Wayland) the answer is
// false. GUI thread only.
#pragma once

bool capsLockProbe();
