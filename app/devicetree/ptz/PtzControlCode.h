// The pan-tilt-zoom controls that the PTZ panel, the preset and cruise
// dialogs and the live page share. A control is a pair (code, value) carried
// by ptzControl(int code, int value): for the movement and lens codes (0-13)
// the value is 1 when the button went down and 0 when it came up; the preset,
// tour and speed codes carry a number. The live page turns each code into the
// engine PTZ command named beside it.
#pragma once

enum PtzControlCode {
  PtzMoveUp = 0,             // engine command 0
  PtzMoveDown = 1,           // 1
  PtzMoveLeft = 2,           // 2
  PtzMoveRight = 3,          // 3
  PtzMoveUpLeft = 4,         // 4
  PtzMoveDownLeft = 5,       // 5
  PtzMoveUpRight = 6,        // 6
  PtzMoveDownRight = 7,      // 7
  PtzZoomOut = 8,            // 8
  PtzZoomIn = 9,             // 9
  PtzFocusMinus = 10,        // 10
  PtzFocusPlus = 11,         // 11
  PtzIrisOpen = 12,          // 12
  PtzIrisClose = 13,         // 13
  PtzGotoPreset = 14,        // 19, value: preset number
  PtzSetPreset = 15,         // 17, value: preset number
  PtzClearPreset = 16,       // 18, value: preset number
  PtzStartTour = 17,         // 28, value: tour number
  PtzStopTour = 18,          // 29, value 0
  PtzAddTourPreset = 19,     // 26, value packed a | b << 8 | c << 16
  PtzRemoveTourPreset = 20,  // 27, packed
  PtzDeleteTour = 21,        // 30, value: tour number
  PtzNothing = 22,           // no command
  PtzScan = 23,              // 24 (value non-zero) or 25 (value 0)
  PtzSpeed = 24,             // no command: the speed of later commands, 1-8
};

// The last code that reports a button going down (1) and up (0).
constexpr int kPtzLastButtonCode = PtzIrisClose;
// The speed the panel and the live page start with.
constexpr int kPtzDefaultSpeed = 5;
