// The pacing of the login workers. The defaults keep a LAN of devices from
// being flooded with logins while each device still gets its turn quickly;
// tests may shorten them.
#pragma once

struct LoginTiming {
  // Spacing of the relogin worker's login attempts (start to start): logins
  // go one at a time, so a recorder with hundreds of cameras is not stormed.
  int afterAttemptMs = 100;
  // Pause before each attempt taken from the delayed queue: devices that
  // failed are retried at most about once a second.
  int delayedPauseMs = 1000;
  // Wait before the start-up pass, so the stores' load has settled.
  int initialDelayMs = 500;
  // Pause between the devices of the start-up pass.
  int initialStepMs = 10;
  // Ping of each device at start-up: reachable devices are logged in first.
  int initialPingMs = 200;
};
