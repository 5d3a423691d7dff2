// The program's own alarm tones, put where the settings look for them: the
// alarm linkage and the global alarm settings play
// <data root>/sound/<language>/<name>.wav, while the build installs the tones
// beside the executable under sound/<language>. A data root elsewhere (a
// user's folder, NORVDESK_HOME) or a language the program has no tones of
// (the "C" locale) would find no file and play nothing.
//
// Threads: any; it only copies files.
#pragma once

#include <QString>

class AlarmSoundFiles {
 public:
  // The tones of a language the program brings none of.
  static constexpr const char* kDefaultLanguage = "en_us";

  // Copies every tone of programSounds/<language> (or of the default
  // language when there is no such folder) into target that target lacks;
  // a file already there (an operator's own tone) is kept. Returns the number
  // of tones target lacked and now has, or -1 when target could not be made
  // or a tone not copied.
  static int install(const QString& programSounds, const QString& language, const QString& target);
};
